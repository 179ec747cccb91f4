#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/player/effects/despawn_particles.h"
#include "game/player/effects/falling_props.h"

namespace Kestrova::Vortane::Game {

class GameCamerasController;

/// The growth weapon's poison: a web of vines closes over the body, which turns sickly, plays its death and is
/// thrown over backwards. The enemy stays in it for good.
class PlantPoisonDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<PlantPoisonDeathState>& type);

    Engine::Task<> Enter() override;

    Engine::Template<DespawnParticles> onDeathParticle;
    std::shared_ptr<const Engine::Material> poisoned;
    std::shared_ptr<const Engine::Material> webMaterial;
    /// One of them is played at random; at least one.
    std::vector<std::string> targetAnimatorStateNames;
};

/// The growth weapon's creepers: the body takes the setup's look and plays its death, for at most
/// `animationDelayCapping` seconds, then is thrown over backwards and the look comes off. The enemy stays in it.
class PlantSpiderDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<PlantSpiderDeathState>& type);

    Engine::Task<> Enter() override;

    Engine::Template<DespawnParticles> despawnParticles;
    EnemyEffectsSetup effectsSetup;
    std::string deathAnimation;
    /// The longest wait for the death clip, in seconds.
    float animationDelayCapping = 1.1F;
};

/// The money gun's payout: banknotes rain over the enemy, which plays its death with its own face, and it vanishes
/// in a puff at the end of its clip.
class MoneyHandDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<MoneyHandDeathState>& type);

    Engine::Task<> Enter() override;

    Engine::Template<DespawnParticles> onDeathFog;
    Engine::Template<DespawnParticles> moneyRain;
    /// One of them is played at random; at least one.
    std::vector<std::string> targetAnimatorStateNames;
    /// The rain's height over the middle of the enemy.
    float moneyRainYOffset = 0.0F;
};

/// A safe appears over the enemy's head, grows to its height as it falls, and knocks the body down where it lands.
/// The enemy stays in it; the safe stays where it fell.
class MoneyMagicDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<MoneyMagicDeathState>& type);

    Engine::Task<> Enter() override;
    /// The safe's local scale at which its height is the box's, times `scaleMultiplier`.
    Engine::Vector3 CalculateTargetScale(const FallObject& instance, const Engine::Bounds& targetSizeBounds) const;

    Engine::OptionalInjected<GameCamerasController> CamerasController;
    Engine::Template<FallObject> safeTemplate;
    /// Seconds of the growth.
    float duration = 0.65F;
    Engine::Vector3 initialScale{0.1F};
    /// Upward speed at the start of the fall.
    float initialYSpeed = 0.0F;
    float scaleMultiplier = 1.0F;
    float pushForce = 10.0F;
    /// Added to the height of the top of the enemy's box.
    float safeYOffset = 0.0F;
    Engine::Template<DespawnParticles> appearFog;

private:
    /// The yaw of the main camera in degrees; 0 without a camera.
    float CameraYaw() const;
};

/// The money gun's gold: coins rain from a golden cloud while the body dissolves with its regular face and stops
/// walking. No dead face; the machine goes back to its default state after the dissolve.
class MoneySpiderDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<MoneySpiderDeathState>& type);

    Engine::Task<> Enter() override;

    std::shared_ptr<const Engine::Material> dissolve;
    Engine::Template<DespawnParticles> moneyRain;
    Engine::Template<DespawnParticles> goldCloud;
    float moneyRainYOffset = 2.0F;
};

/// The laser burns the body away and throws what is left over backwards. The enemy stays in it for good.
class MagicLaserDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<MagicLaserDeathState>& type);

    Engine::Task<> Enter() override;

    std::shared_ptr<const Engine::Material> dissolve;
};

}  // namespace Kestrova::Vortane::Game
