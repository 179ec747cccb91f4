/*
 * Builds the hand states of missile weapons from one table, so that a single class,
 * StandardHandState, serves 25 registered types that differ only in data. A row names the type,
 * picks which of three weapon references is used, lists the fields to register and gives the look
 * as ordered steps. AddStandardHandStateTypes turns the rows into type descriptions, and each
 * factory hands its row to the state it creates. Enter then plays that row's steps through
 * ApplyLook, and Exit takes the look off. PerformAttack starts the cooldown and the clip, and
 * ThrowAttack fires later, from the callback of the clip's attack point.
 */
#include "game/player/arsenal/standard_hand_states.h"

#include <array>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_tap_control.h"
#include "game/player/weapons/exploding_missile_weapon.h"
#include "game/player/weapons/thunder_missiles.h"

namespace Kestrova::Vortane::Game {
namespace {

using Field = StandardHandField;
using Kind = StandardLookStep::Kind;
using Where = StandardLookStep::Where;
using Weapon = StandardWeaponKind;

// Neither step sets ifSet, so it stays false: a row that uses this material step reports an empty
// handsMaterial instead of skipping it.
constexpr StandardLookStep material{.kind = Kind::Material};
constexpr StandardLookStep mesh{.kind = Kind::Mesh};
constexpr StandardLookStep trigger{.kind = Kind::CastSelection};

// With ifSet left false an empty template is logged as an error. Rows pass true where the weapon
// may do without that effect, as FlamethrowerState does for its glow.
constexpr StandardLookStep OnHands(Field particles, bool ifSet = false) {
    return {.kind = Kind::Particles, .particles = particles, .where = Where::Hands, .ifSet = ifSet};
}
constexpr StandardLookStep OnWrists(Field particles, bool ifSet = false) {
    return {.kind = Kind::Particles, .particles = particles, .where = Where::Wrists, .ifSet = ifSet};
}

// The rows live in a vector, whose size is not a compile-time constant, while the index sequence
// needs one. Adding or removing a row therefore means changing this number too;
// AddStandardHandStateTypes compares the two.
constexpr std::size_t rowCount = 25;

// The vector is built on the first call and never changed afterwards. That matters because states
// keep a pointer to their row and StandardHandStateRows gives out a span: both stay valid as long
// as no row is added or removed at run time.
const std::vector<StandardHandStateRow>& Rows() {
    // The order inside a row carries meaning. Fields are registered in the order listed, and look
    // steps run in the order listed: FireLaserHandState triggers the cast selection before its
    // material changes, while the other rows trigger it last. A particle step should name a field
    // that the same row lists, or nothing registered can fill its template. The last value, false
    // when left out, is returnsMeshOnExit.
    static const std::vector<StandardHandStateRow> rows{
        {"FlamethrowerState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::WristFX, Field::Weapon, Field::AnimationName},
         {material, OnHands(Field::HandsGlowFX, true), OnWrists(Field::WristFX, true), trigger}},
        {"GrowthFireState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::WristFX, Field::Weapon, Field::AnimationName},
         {material, OnHands(Field::HandsGlowFX, true), OnWrists(Field::WristFX, true), trigger}},
        {"BubblesState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsFx, Field::Weapon, Field::AnimationName},
         {material, OnHands(Field::HandsFx), trigger}},
        {"FireLaserHandState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::Weapon, Field::AnimationName},
         {trigger, material}},
        {"FireMagicTransformerState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::WristFX, Field::Weapon, Field::AnimationName},
         {material, OnHands(Field::HandsGlowFX), OnWrists(Field::WristFX), trigger}},
        {"FirePushingState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::WristFX, Field::HandsFX, Field::Weapon,
          Field::AnimationName},
         {material, OnHands(Field::HandsGlowFX), OnWrists(Field::WristFX), OnHands(Field::HandsFX), trigger}},
        {"FireWindThrowerState",
         Weapon::BaseExploding,
         {Field::HandsMaterial, Field::WristFX, Field::Weapon, Field::AnimationName},
         {material, OnWrists(Field::WristFX), trigger}},
        {"FrostGunState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::HandsFX, Field::Weapon, Field::HandsMeshId,
          Field::AnimationName},
         {material, mesh, OnHands(Field::HandsGlowFX), OnHands(Field::HandsFX), trigger},
         true},
        {"GrowthGunState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::Weapon, Field::AnimationName},
         {material, trigger}},
        {"GrowthMagicState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::HandsFx, Field::Weapon, Field::AnimationName},
         {material, OnHands(Field::HandsGlowFX), OnHands(Field::HandsFx), trigger}},
        {"GrowthRockState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsFX, Field::HandGlowFX, Field::WristFX, Field::Weapon, Field::AnimationName},
         {material, OnHands(Field::HandsFX, true), OnWrists(Field::WristFX, true), OnHands(Field::HandGlowFX, true),
          trigger}},
        {"IceMagicTransformerState",
         Weapon::BaseExploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::HandsFX, Field::Weapon, Field::HandsMeshId,
          Field::AnimationName},
         {material, mesh, OnHands(Field::HandsGlowFX), OnHands(Field::HandsFX), trigger},
         true},
        {"IcePushingState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::HandsFX, Field::Weapon, Field::HandsMeshId,
          Field::AnimationName},
         {material, mesh, OnHands(Field::HandsGlowFX), OnHands(Field::HandsFX), trigger},
         true},
        {"IceWindThrowerState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::WristFX, Field::Weapon, Field::HandsMeshId,
          Field::AnimationName},
         {material, mesh, OnHands(Field::HandsGlowFX), OnWrists(Field::WristFX), trigger},
         true},
        {"InsectsState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsFx, Field::WristFX, Field::Weapon, Field::AnimationName},
         {{.kind = Kind::Material, .ifSet = true},
          OnHands(Field::HandsFx, true),
          OnWrists(Field::WristFX, true),
          trigger}},
        {"PoisonState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsFx, Field::Weapon, Field::AnimationName},
         {material, OnHands(Field::HandsFx), trigger}},
        {"PullerState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsFX, Field::WristFX, Field::Weapon, Field::HandsMeshId,
          Field::AnimationName},
         {material, mesh, OnHands(Field::HandsFX, true), OnWrists(Field::WristFX, true), trigger}},
        {"RockyState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsFX, Field::WristFX, Field::Weapon, Field::AnimationName},
         {material, OnHands(Field::HandsFX, true), OnWrists(Field::WristFX, true), trigger}},
        {"SharkRocketState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::WristFX, Field::Weapon, Field::AnimationName},
         {material, OnWrists(Field::WristFX, true), trigger}},
        {"ThunderFrostState",
         Weapon::BaseExploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::HandsSparklesFx, Field::Weapon, Field::HandsMeshId,
          Field::AnimationName},
         {material, mesh, OnHands(Field::HandsGlowFX), OnHands(Field::HandsSparklesFx), trigger},
         true},
        {"ThunderGunState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::HandsSparklesFx, Field::Weapon, Field::AnimationName},
         {material, OnHands(Field::HandsGlowFX), OnHands(Field::HandsSparklesFx), trigger}},
        {"ThunderMagicTransformerState",
         Weapon::BaseExploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::HandsSparklesFx, Field::Weapon, Field::AnimationName},
         {material, OnHands(Field::HandsGlowFX), OnHands(Field::HandsSparklesFx), trigger}},
        {"ThunderMissilesState",
         Weapon::Thunder,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::WristFX, Field::Weapon, Field::AnimationName},
         {material, OnHands(Field::HandsGlowFX), OnWrists(Field::WristFX), trigger}},
        {"ThunderPushingState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::HandsGlowFX, Field::HandsFX, Field::Weapon, Field::AnimationName},
         {material, OnHands(Field::HandsGlowFX), OnHands(Field::HandsFX), trigger}},
        {"ThunderWindThrowerState",
         Weapon::Exploding,
         {Field::HandsMaterial, Field::WristFX, Field::Weapon, Field::AnimationName},
         {material, OnWrists(Field::WristFX), trigger}},
    };
    return rows;
}

// These spellings are the names under which DescribeField registers the members, and ReportMissing
// prints them too. Case matters: handsFx and handsFX differ in one letter's case and lead to two
// separate members.
std::string_view FieldName(Field field) {
    switch (field) {
        case Field::HandsMaterial:
            return "handsMaterial";
        case Field::HandsGlowFX:
            return "handsGlowFX";
        case Field::WristFX:
            return "wristFX";
        case Field::HandsFx:
            return "handsFx";
        case Field::HandsFX:
            return "handsFX";
        case Field::HandGlowFX:
            return "handGlowFX";
        case Field::HandsSparklesFx:
            return "handsSparklesFx";
        case Field::Weapon:
            return "weapon";
        case Field::HandsMeshId:
            return "handsMeshId";
        case Field::AnimationName:
            return "animationName";
    }
    // Reached only by a value outside the enumerators, since each of them returns above; the name
    // is then empty.
    return {};
}

// Registers one field of a row by tying its name to a member. The weapon kind is needed only for
// Field::Weapon, because the one name "weapon" stands for a different member in each kind. A new
// enumerator needs a case here as well as in FieldName, or it registers nothing.
void DescribeField(Engine::TypeBuilder<StandardHandState>& type, Field field, Weapon weapon) {
    const std::string_view name = FieldName(field);
    switch (field) {
        case Field::HandsMaterial:
            type.Field(name, &StandardHandState::handsMaterial);
            return;
        case Field::HandsGlowFX:
            type.Field(name, &StandardHandState::handsGlowFX);
            return;
        case Field::WristFX:
            type.Field(name, &StandardHandState::wristFX);
            return;
        case Field::HandsFx:
            type.Field(name, &StandardHandState::handsFx);
            return;
        case Field::HandsFX:
            type.Field(name, &StandardHandState::handsFX);
            return;
        case Field::HandGlowFX:
            type.Field(name, &StandardHandState::handGlowFX);
            return;
        case Field::HandsSparklesFx:
            type.Field(name, &StandardHandState::handsSparklesFx);
            return;
        case Field::HandsMeshId:
            type.Field(name, &StandardHandState::handsMeshId);
            return;
        case Field::AnimationName:
            type.Field(name, &StandardHandState::animationName);
            return;
        case Field::Weapon:
            // The state has three weapon references but registers just one of them as "weapon".
            // For ThunderMissilesState that is thunderMissiles, so the other two are not
            // registered for it. GetWeapon must choose by the same kind, or it would read a
            // reference that was never filled.
            switch (weapon) {
                case Weapon::Exploding:
                    type.Field(name, &StandardHandState::explodingWeapon);
                    return;
                case Weapon::BaseExploding:
                    type.Field(name, &StandardHandState::baseExplodingWeapon);
                    return;
                case Weapon::Thunder:
                    type.Field(name, &StandardHandState::thunderMissiles);
                    return;
            }
    }
}

// Gives one table row its own type description. The row index is a template argument, so each
// instantiation has its own statics, and the two lambdas can find their row without capturing
// anything.
template <std::size_t Index>
const Engine::TypeInfo& Variant() {
    // Index 0 gives the namespace prefix followed by FlamethrowerState. The string is static, so
    // its characters outlive this call.
    static const std::string name = "Kestrova::Vortane::Game::" + std::string(Rows()[Index].name);
    static const Engine::TypeInfo& info = Engine::DescribeVariant<StandardHandState>(
        name, []() -> std::unique_ptr<Engine::Component> { return std::make_unique<StandardHandState>(Rows()[Index]); },
        [](Engine::TypeBuilder<StandardHandState>& type) {
            // Only the fields of this row are registered, although the class has the members of
            // all rows. BubblesState, for example, registers four: handsMaterial, handsFx, weapon
            // and animationName.
            for (const Field field : Rows()[Index].fields) {
                DescribeField(type, field, Rows()[Index].weapon);
            }
        });
    return info;
}

// The fold over the comma operator runs from left to right, so the types are added in table order,
// row 0 first.
template <std::size_t... Index>
void AddVariants(Engine::TypeRegistry& registry, std::index_sequence<Index...> /*indexes*/) {
    (registry.Add(Variant<Index>()), ...);
}

}  // namespace

std::span<const StandardHandStateRow> StandardHandStateRows() {
    return Rows();
}

// The count is checked before anything is added, so a mismatch leaves the registry untouched.
// Without the check a 26th row would silently stay unregistered, and with 24 rows the last index
// would read past the end of the table.
void AddStandardHandStateTypes(Engine::TypeRegistry& registry) {
    if (Rows().size() != rowCount) {
        throw Engine::Error("The table of standard hand states and its count disagree.");
    }
    AddVariants(registry, std::make_index_sequence<rowCount>());
}

// The base Enter is awaited to its end first, because the row's steps lie on top of what it sets
// up. Run the other way round, the base look could replace the row's material or mesh.
Engine::Task<> StandardHandState::Enter() {
    co_await HandsState::Enter();
    for (const StandardLookStep& step : row->look) {
        ApplyLook(step);
    }
}

// After the base Exit the main materials go back for every row, even one whose material step was
// skipped, but the mesh only where the row asks for it. Particles go last, through the base class.
Engine::Task<> StandardHandState::Exit() {
    co_await HandsState::Exit();
    HandsEffectsView& effects = GetEffectsView();
    effects.GetHandsMaterials().ReturnInitialMainMaterials();
    if (row->returnsMeshOnExit) {
        effects.GetHandsMeshSwitcher().ReturnInitialMesh();
    }
    RemoveAllParticles();
}

// Runs one step of the row. An empty material or particle template is either skipped or logged,
// and in both cases the method returns normally, so the remaining steps of the look still run.
void StandardHandState::ApplyLook(const StandardLookStep& step) {
    HandsEffectsView& effects = GetEffectsView();
    switch (step.kind) {
        case Kind::Material:
            if (handsMaterial) {
                effects.GetHandsMaterials().ChangeMainMaterialsTo(handsMaterial);
            } else if (!step.ifSet) {
                ReportMissing("handsMaterial");
            }
            return;
        case Kind::Mesh:
            // The id is passed on unchecked. When no variant carries it, SelectById leaves the
            // current mesh and nothing is logged.
            effects.GetHandsMeshSwitcher().SelectById(handsMeshId);
            return;
        case Kind::Particles: {
            // A reference to the state's own member, chosen by the step's field; the same template
            // then feeds both sides.
            const Engine::Template<Engine::ParticleSystem>& particles = Particles(step.particles);
            if (!particles) {
                if (!step.ifSet) {
                    ReportMissing(FieldName(step.particles));
                }
                return;
            }
            // The step's place picks a pair of placeholders, hands or wrists. A row that wants
            // both needs two steps, as FirePushingState has for its glow and wrist effects.
            const bool onHands = step.where == Where::Hands;
            SpawnParticles(onHands ? effects.GetLeftHandParticles() : effects.GetLeftWristParticles(), particles);
            SpawnParticles(onHands ? effects.GetRightHandParticles() : effects.GetRightWristParticles(), particles);
            return;
        }
        case Kind::CastSelection:
            GetHandsAnimator().TriggerCastSelection();
            return;
    }
}

// Maps a step's field to its template. HandsGlowFX has no case of its own and comes through the
// default, as would a field that holds no particles. A new particle field left out here would
// therefore spawn the glow instead of failing.
const Engine::Template<Engine::ParticleSystem>& StandardHandState::Particles(StandardHandField field) const {
    switch (field) {
        case Field::HandsFx:
            return handsFx;
        case Field::HandsFX:
            return handsFX;
        case Field::HandGlowFX:
            return handGlowFX;
        case Field::HandsSparklesFx:
            return handsSparklesFx;
        case Field::WristFX:
            return wristFX;
        default:
            return handsGlowFX;
    }
}

// Only logs, so a missing effect costs the look one part while the state stays usable. A missing
// weapon is treated more strictly: GetWeapon throws.
void StandardHandState::ReportMissing(std::string_view field) const {
    Engine::Log::Error("The {0} \"{1}\" has no {2}: its weapon's template must set it.", row->name,
                       GetObject().GetPath(), field);
}

// Returns the row's weapon as the cooldown base, which is all that PerformAttack needs. The kind
// decides which reference is read, matching the member that DescribeField registered.
CooldownWeapon& StandardHandState::GetWeapon() const {
    CooldownWeapon* weapon = nullptr;
    switch (row->weapon) {
        case Weapon::Exploding:
            weapon = explodingWeapon.Get();
            break;
        case Weapon::BaseExploding:
            weapon = baseExplodingWeapon.Get();
            break;
        case Weapon::Thunder:
            weapon = thunderMissiles.Get();
            break;
    }
    // An unset reference ends up here, and so would a kind without a case above, since the pointer
    // starts as null.
    if (weapon == nullptr) {
        throw Engine::Error(Engine::Format("The {0} \"{1}\" has no weapon: its template must set it.", row->name,
                                           GetObject().GetPath()));
    }
    return *weapon;
}

// Accepts or ignores one tap. The weapon is fetched first, so a state without one throws before
// any cooldown, turn or clip has begun. Nothing here is awaited: the returned task is already
// complete while the turn and the attack are still to come.
Engine::Task<> StandardHandState::PerformAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) {
    CooldownWeapon& weapon = GetWeapon();
    // A tap during the cooldown is dropped, not queued: no turn, no clip and no attack follow from
    // it.
    if (weapon.IsOnCooldown()) {
        return Engine::CompletedTask();
    }
    // The cooldown counts from the tap, not from the later attack point, so a second tap while the
    // clip is still running up to that point already meets it.
    weapon.StartCooldown();
    // The turn goes on over the next frames; the attack does not wait for it.
    static_cast<void>(GetHandsView().RotateInPointDirection(directionPoint));
    HandsAnimator& animator = GetHandsAnimator();
    animator.PlayAttack(animationName);
    // The callback holds a bare this, so it relies on pending attacks being dropped before the
    // state goes away. The point it receives may differ from directionPoint, which served only for
    // the turn.
    AttackAtNextAttackPoint(screenPos, [this](Engine::Vector3 point) { ThrowAttack(point); });
    return Engine::CompletedTask();
}

// Runs from the attack point's callback, which does not wait for it. The point is taken by value,
// so the coroutine keeps its own copy while it is suspended.
Engine::FireAndForget StandardHandState::ThrowAttack(Engine::Vector3 directionPoint) {
    if (row->weapon == Weapon::Thunder) {
        co_await thunderMissiles->PerformHandsDirectionAttack(directionPoint, GetHandsView());
    } else {
        // Both remaining kinds take this branch. The static_cast checks nothing at run time, so a
        // new weapon kind that is not an ExplodingMissileWeapon needs its own branch above, as
        // Thunder has.
        ExplodingMissileWeapon& weapon = static_cast<ExplodingMissileWeapon&>(GetWeapon());
        co_await weapon.PerformHandsDirectionAttack(directionPoint, GetHandsView());
    }
}

}  // namespace Kestrova::Vortane::Game
