#pragma once

#include <memory>

#include "engine/assets/template.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/effects/effects_machine.h"

namespace Kestrova::Vortane::Game {

/// Electric water: the enemy stands shocked in a wet, dripping look for a moment, then dissolves and its body is
/// thrown back. The enemy stays in it for good.
class WaterElectricDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<WaterElectricDeathState>& type);

    Engine::Task<> Enter() override;

    Engine::Template<Engine::ParticleSystem> drippingEffect;
    Engine::Template<Engine::ParticleSystem> onWaterElectroDeathEffect;
    std::shared_ptr<const Engine::Material> dissolve;
    std::shared_ptr<const Engine::Material> bodyEffectMaterial;
    std::shared_ptr<const Engine::Material> skeletonMaterial;
    float shockDuration = 0.35F;
};

/// Pushing water: the body is thrown up and back at once and dissolves after a wait. The enemy stays in it for good.
class WaterPushingDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<WaterPushingDeathState>& type);

    Engine::Task<> Enter() override;

    /// The enemy's up and back, as this state's object sits under the enemy.
    Engine::Vector3 PushDirection() const;

    std::shared_ptr<const Engine::Material> onEnemyDeathDissolve;
    float pushForce = 35.0F;
    float upPushCoeff = 0.0F;
    float forwardPushCoeff = 0.0F;
    float waitAfterDissolving = 1.5F;
};

}  // namespace Kestrova::Vortane::Game
