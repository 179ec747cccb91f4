#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/assets/template.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "game/player/arsenal/hands_state.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class BaseExplodingMissileWeapon;
class CooldownWeapon;
class ExplodingMissileWeapon;
class ThunderMissiles;

/// What the weapon field of a standard hand state holds, and so which attack it drives.
enum class StandardWeaponKind : std::uint8_t {
    /// Any exploding missile weapon.
    Exploding,
    /// Only the plain exploding missile weapon.
    BaseExploding,
    Thunder,
};

/// A field that a standard hand state may have; each state names its own, in its own order.
enum class StandardHandField : std::uint8_t {
    HandsMaterial,
    HandsGlowFX,
    WristFX,
    /// `handsFx` and `handsFX` are two names, each used by other states.
    HandsFx,
    HandsFX,
    HandGlowFX,
    HandsSparklesFx,
    Weapon,
    HandsMeshId,
    AnimationName,
};

/// One step of a standard hand state's look, laid over the base look as the state is entered.
struct StandardLookStep {
    enum class Kind : std::uint8_t { Material, Mesh, Particles, CastSelection };
    enum class Where : std::uint8_t { Hands, Wrists };

    Kind kind = Kind::Material;
    /// For particles: the field whose template is spawned, left then right.
    StandardHandField particles = StandardHandField::HandsGlowFX;
    Where where = Where::Hands;
    /// Skipped when its field is empty; a step that is not optional needs its field set.
    bool ifSet = false;
};

/// A row of the table of standard hand states: what one weapon's state is called, has and puts on the hands.
struct StandardHandStateRow {
    std::string_view name;
    StandardWeaponKind weapon = StandardWeaponKind::Exploding;
    std::vector<StandardHandField> fields;
    std::vector<StandardLookStep> look;
    /// Puts the initial mesh back once more as it is left.
    bool returnsMeshOnExit = false;
};

/// Every standard hand state, by name.
std::span<const StandardHandStateRow> StandardHandStateRows();

/// The hand state of a missile weapon. Each accepted tap starts the weapon's cooldown, turns the hands toward the
/// tapped point and plays the attack clip; at the clip's attack point the tap ray is cast again through the same
/// screen position and the weapon attacks the point it finds. A state that is left drops its pending attacks.
/// Its row of the table says which fields it has and which look it lays over the base look.
class StandardHandState final : public HandsState {
public:
    static void Describe(Engine::TypeBuilder<StandardHandState>& type) { type.Base<HandsState>(); }

    explicit StandardHandState(const StandardHandStateRow& stateRow) : row(&stateRow) {}

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;

    const StandardHandStateRow& GetRow() const { return *row; }
    CooldownWeapon& GetWeapon() const;

    std::shared_ptr<const Engine::Material> handsMaterial;
    Engine::Template<Engine::ParticleSystem> handsGlowFX;
    Engine::Template<Engine::ParticleSystem> wristFX;
    Engine::Template<Engine::ParticleSystem> handsFx;
    Engine::Template<Engine::ParticleSystem> handsFX;
    Engine::Template<Engine::ParticleSystem> handGlowFX;
    Engine::Template<Engine::ParticleSystem> handsSparklesFx;
    Engine::Ref<ExplodingMissileWeapon> explodingWeapon;
    Engine::Ref<BaseExplodingMissileWeapon> baseExplodingWeapon;
    Engine::Ref<ThunderMissiles> thunderMissiles;
    std::string handsMeshId;
    /// The hands' animator state that an attack plays.
    std::string animationName;

protected:
    Engine::Task<> PerformAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) override;

private:
    void ApplyLook(const StandardLookStep& step);
    const Engine::Template<Engine::ParticleSystem>& Particles(StandardHandField field) const;
    Engine::FireAndForget ThrowAttack(Engine::Vector3 directionPoint);
    void ReportMissing(std::string_view field) const;

    const StandardHandStateRow* row;
};

/// Adds every standard hand state by its name.
void AddStandardHandStateTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
