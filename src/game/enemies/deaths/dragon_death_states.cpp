/*
 * Runs the deaths in which a summoned dragon attacks the enemy. Each state binds its spawner in
 * Initialize, and its Enter clears the completion, summons a dragon and hands DragonView::Attack
 * two callbacks: one for the attack point, one for the dragon's departure. Attack completes at the
 * attack point, so whatever follows it in Enter runs while the dragon is still in the scene.
 * Either side may disappear during the waits, so callbacks hold Refs and look them up when they
 * run.
 */
#include "game/enemies/deaths/dragon_death_states.h"

#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/physics/rigidbody.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "game/enemies/deaths/shared_summon.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Ref;
using Engine::Task;
using Engine::Vector3;

namespace {

/// Throws the body from a point of the breath toward the enemy's middle, as a change of velocity.
void PushFrom(EnemyCharacterView& enemy, Vector3 from, float force) {
    // The direction has length 1, so `force` alone sets the strength. From (0, 1, 0) to a middle
    // at (3, 1, 4) it is (0.6, 0, 0.8), and a force of 15 asks for a velocity change of (9, 0,
    // 12).
    enemy.ragdoll->Push(from, Engine::Normalize(MiddleSpinePosition(enemy) - from), force,
                        Engine::ForceMode::VelocityChange);
}

}  // namespace

SummonedActor<DragonView> DragonSummons::Summon(const EntityEffectsState& death) const {
    // The spawner is required only here, so a death without one passes Initialize and fails when
    // it is entered.
    return SummonedActor<DragonView>(Required(dragonSpawner, death, "dragonSpawner").SpawnDragon());
}

std::function<void()> DragonSummons::LeaveFor(Ref<DragonView> dragon, std::function<void()> beforeRemoval) const {
    return ShrinkAway(dragon, dragonDisappearSmoke, dragonScaleDownDuration, std::move(beforeRemoval));
}

void DragonDissolveDeathState::Describe(Engine::TypeBuilder<DragonDissolveDeathState>& type) {
    type.Base<DissolveDeathState>();
    // DragonSummons is a plain struct and not a described base, so its fields are added to each
    // death type directly.
    DragonSummons::DescribeOn(type);
    type.Field("deathDelay", &DragonDissolveDeathState::deathDelay)
        .Field("pushForce", &DragonDissolveDeathState::pushForce)
        .Field("flameFx", &DragonDissolveDeathState::flameFx);
}

void DragonDissolveDeathState::Initialize(EnemyCharacterView& enemy) {
    DissolveDeathState::Initialize(enemy);
    // Has to come before Enter, because the spawner places the dragon by this enemy and raises an
    // error while it has none.
    BindDragonSpawner(dragonSpawner, enemy);
}

Task<> DragonDissolveDeathState::Enter() {
    SetCompleted(false);
    // A local Ref lives in the coroutine's frame, so the checks after each wait need not read a
    // member of a state that may be gone.
    const Ref<EnemyCharacterView> enemy = characterView;
    Required(enemy, *this, "characterView");
    if (useAnimations) {
        enemy->animator->PlayRandom(targetAnimatorStateNames);
    }
    SummonedActor<DragonView> dragon = Summon(*this);
    // Taken before the release below, since the departure callback needs the dragon long after
    // this step has let go of it.
    const Ref<DragonView> summoned = dragon.Get();
    const Ref<DragonDissolveDeathState> self = this;
    // The dragon goes even where this death has gone first.
    co_await dragon->Attack(
        [self, summoned] {
            if (DragonDissolveDeathState* live = self.Get()) {
                live->ThrowFlame(summoned);
            }
        },
        LeaveFor(summoned, [self] {
            if (DragonDissolveDeathState* live = self.Get()) {
                live->BeforeDragonGoes();
            }
        }));
    // Until here the dragon is removed if this step ends early. From the attack point on its own
    // countdown sends it away, and without the release it would vanish in the middle of its
    // breath.
    dragon.Release();
    if (!enemy) {
        co_return;
    }
    // Starts at the attack point, not after the dragon has left: with the default times the dragon
    // is destroyed about 1.3 seconds later (1.0 of countdown, 0.3 of shrinking), while the body is
    // already going through its sequence. The base Enter clears the completion again, so it can be
    // set only after this and `deathDelay`.
    co_await DissolveDeathState::Enter();
    co_await Engine::Seconds(deathDelay);
    if (enemy) {
        SetCompleted(true);
    }
}

Task<> BaseDragonDeathState::Enter() {
    // Handles left from an earlier run would otherwise be despawned again along with the new
    // flames.
    flames.clear();
    return DragonDissolveDeathState::Enter();
}

void BaseDragonDeathState::ThrowFlame(const Ref<DragonView>& dragon) {
    DragonView* breathing = dragon.Get();
    EnemyCharacterView* enemy = CharacterView();
    if (breathing == nullptr || enemy == nullptr) {
        return;
    }
    // Every live anchor gives its own flame and its own push, so two anchors push the body twice
    // with `pushForce`. An anchor that has gone is skipped.
    for (const Ref<Engine::Transform>& anchor : breathing->AttackAnchors()) {
        if (Engine::Transform* from = anchor.Get()) {
            flames.push_back(BreatheFrom(flameFx, *from, MiddleSpinePosition(*enemy)));
            PushFrom(*enemy, from->GetPosition(), pushForce);
        }
    }
}

void BaseDragonDeathState::BeforeDragonGoes() {
    // The flames are children of the dragon's anchors, so they are despawned while those still
    // exist. A flame that has already ended gives null here.
    for (const Engine::Spawned<DespawnParticles>& flame : flames) {
        if (DespawnParticles* out = flame.Get()) {
            out->ForceDespawn();
        }
    }
}

void DragonPoisonDeathState::ThrowFlame(const Ref<DragonView>& dragon) {
    DragonView* spitting = dragon.Get();
    EnemyCharacterView* enemy = CharacterView();
    if (spitting == nullptr || enemy == nullptr) {
        return;
    }
    // The single spit depends on the first anchor, so an empty list or a dead first entry is an
    // error, even if later anchors are alive. The throw leaves Attack before the dragon's
    // countdown starts.
    if (spitting->AttackAnchors().empty() || !spitting->AttackAnchors().front()) {
        throw Engine::Error(
            Engine::Format("The poison dragon \"{0}\" has no attack anchor to spit from: give its "
                           "AttackAnchors at least one.",
                           spitting->GetObject().GetPath()));
    }
    Engine::Transform& from = *spitting->AttackAnchors().front();
    (void)BreatheFrom(flameFx, from, MiddleSpinePosition(*enemy));
    PushFrom(*enemy, from.GetPosition(), pushForce);
}

void IceDragonDeathState::Describe(Engine::TypeBuilder<IceDragonDeathState>& type) {
    type.Base<FracturingDeathState>();
    DragonSummons::DescribeOn(type);
    IceLook::DescribeOn(type);
}

void IceDragonDeathState::Initialize(EnemyCharacterView& enemy) {
    FracturingDeathState::Initialize(enemy);
    BindDragonSpawner(dragonSpawner, enemy);
}

Task<> IceDragonDeathState::Enter() {
    // Frozen stiff, so the face is the freezing one and not the dead one.
    SetCompleted(false);
    (void)Required(characterView, *this, "characterView").movement->ChangeMovesSpeedMultiplierTo(0.0F);
    IceLook::PutOn(*this);
    SummonedActor<DragonView> dragon = Summon(*this);
    // Enter is done at the attack point, while the shattering it started runs on by itself and
    // sets the completion.
    co_await dragon->Attack(
        [death = Ref<IceDragonDeathState>(this)] {
            if (IceDragonDeathState* live = death.Get()) {
                live->Fracture();
            }
        },
        LeaveFor(dragon.Get()));
    dragon.Release();
}

// Detached, so that the attack callback does not hold up the dragon's departure until the body has
// broken. With no enemy left it returns early and the completion stays cleared.
Engine::FireAndForget IceDragonDeathState::Fracture() {
    if (CharacterView() == nullptr) {
        co_return;
    }
    co_await PerformSequentialTransitionView();
    SetCompleted(true);
}

void MetalDragonDeathState::Describe(Engine::TypeBuilder<MetalDragonDeathState>& type) {
    type.Base<FracturingDeathState>();
    DragonSummons::DescribeOn(type);
    type.Field("deathDelay", &MetalDragonDeathState::deathDelay)
        .Field("delayBeforeFlame", &MetalDragonDeathState::delayBeforeFlame)
        .Field("metalMaterial", &MetalDragonDeathState::metalMaterial)
        .Field("flameFx", &MetalDragonDeathState::flameFx);
}

void MetalDragonDeathState::Initialize(EnemyCharacterView& enemy) {
    FracturingDeathState::Initialize(enemy);
    BindDragonSpawner(dragonSpawner, enemy);
}

Task<> MetalDragonDeathState::Enter() {
    SetCompleted(false);
    const Ref<EnemyCharacterView> enemy = characterView;
    Required(enemy, *this, "characterView");
    // Runs before the first wait, so the enemy required just above is still there for Freeze to
    // dereference unchecked.
    Freeze();
    SummonedActor<DragonView> dragon = Summon(*this);
    const Ref<DragonView> summoned = dragon.Get();
    // The breath comes early in the attack; the body breaks at its attack point.
    Task<> attack = dragon->Attack(
        [death = Ref<MetalDragonDeathState>(this)] {
            if (MetalDragonDeathState* live = death.Get(); live != nullptr && live->CharacterView() != nullptr) {
                (void)live->PerformSequentialTransitionView();
            }
        },
        LeaveFor(summoned));
    // The attack is held in `attack` and not awaited yet, so this delay runs alongside it. A delay
    // longer than the time to the attack point would bring the breath after the breaking has
    // begun.
    co_await Engine::Seconds(delayBeforeFlame);
    ThrowFlame(summoned);
    // Awaited before the release, so the dragon stays tied to this step until its attack point.
    co_await attack;
    dragon.Release();
    co_await Engine::Seconds(deathDelay);
}

void MetalDragonDeathState::Freeze() const {
    ShowFace(*this, &EnemyAffectEmotionView::SetFreezing);
    EnemyCharacterView& enemy = *CharacterView();
    (void)enemy.movement->ChangeMovesSpeedMultiplierTo(0.0F);
    // The shell is optional, and so is its own material controller. Its material is set before its
    // parameter is raised, so it does not appear in the old one; the body's materials change
    // whether or not there is a shell.
    if (Toolkit::MaterialParameterController* shell = SelectedOverlay(enemy.effectsView->FrozenMeshesController)) {
        if (auto* own = shell->GetComponent<Toolkit::ModelMaterialsController>()) {
            own->ChangeMainMaterialsTo(metalMaterial);
        }
        (void)shell->ChangeToMax();
    }
    enemy.effectsView->MaterialsController->ChangeMainMaterialsTo(metalMaterial);
}

// Only shows the flames: unlike the breaths of the dissolving deaths it does not push the body,
// and it keeps no handles to them.
void MetalDragonDeathState::ThrowFlame(const Ref<DragonView>& dragon) const {
    const DragonView* breathing = dragon.Get();
    const EnemyCharacterView* enemy = CharacterView();
    if (breathing == nullptr || enemy == nullptr) {
        return;
    }
    for (const Ref<Engine::Transform>& anchor : breathing->AttackAnchors()) {
        if (Engine::Transform* from = anchor.Get()) {
            (void)BreatheFrom(flameFx, *from, MiddleSpinePosition(*enemy));
        }
    }
}

}  // namespace Kestrova::Vortane::Game
