#pragma once

#include <memory>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/deaths/shared_look.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/player/effects/despawn_particles.h"

namespace Kestrova::Vortane::Game {

/// Breaks a dead enemy into its pre-cut pieces: the body is thrown along the killing hit, the parts shatter around
/// the hit point, and the enemy is switched off once every part has broken. The pieces stay in the scene.
class FracturingDeathState : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<FracturingDeathState>& type);

    /// The dead face, the look, then the push and the fracture; it stays current for good.
    Engine::Task<> Enter() override;
    /// Particles, the lethal-hit push and the fracture, without the dead face.
    Engine::Task<> PerformSequentialTransitionView();
    /// Breaks every active part around a world point, and switches the enemy off once all of them have broken.
    void Fracture(Engine::Vector3 position);

    bool applyRagdoll = false;
    float ragdollForce = 50.0F;
    /// Seconds between the push and the fracture.
    float ragdollDelay = 0.1F;
    bool lerpRagdollForceDirection = false;
    Engine::Vector3 lerpDirection{0.0F, 1.0F, 0.0F};
    /// From 0 to 1.
    float lerpValue = 0.0F;
    bool applyFracture = true;
    /// The push of every part's pieces.
    float fractureForce = 5.0F;
    std::shared_ptr<const Engine::Material> customMainMaterial;
    std::shared_ptr<const Engine::Material> customInsideMaterial;
    Engine::Template<DespawnParticles> particlesPrefab;

protected:
    /// The look of the body before the push; none here.
    virtual Engine::Task<> PrepareModel() { return Engine::CompletedTask(); }

private:
    static bool AllBroken(const std::vector<Engine::Task<>>& breaks);
    Engine::Routine SwitchOffWhenBroken(std::vector<Engine::Task<>> breaks);
};

/// Gilds the dead enemy, waits for the gold to cover it, then breaks it.
class GoldFracturingDeathState final : public FracturingDeathState {
public:
    static void Describe(Engine::TypeBuilder<GoldFracturingDeathState>& type);

    EnemyEffectsSetup effectsSetup;

protected:
    Engine::Task<> PrepareModel() override;
};

/// Sets the dead enemy on fire and breaks it at once.
class FirePushingDeathState final : public FracturingDeathState, public FireLook {
public:
    static void Describe(Engine::TypeBuilder<FirePushingDeathState>& type);

protected:
    Engine::Task<> PrepareModel() override;
};

/// Freezes the dead enemy over and breaks it while the frost still rises.
class IcePushingDeathState final : public FracturingDeathState, public IceLook {
public:
    static void Describe(Engine::TypeBuilder<IcePushingDeathState>& type);

protected:
    Engine::Task<> PrepareModel() override;
};

/// Shocks the dead enemy and breaks it at once.
class ThunderPushingDeathState final : public FracturingDeathState, public ThunderLook {
public:
    static void Describe(Engine::TypeBuilder<ThunderPushingDeathState>& type);

protected:
    Engine::Task<> PrepareModel() override;
};

}  // namespace Kestrova::Vortane::Game
