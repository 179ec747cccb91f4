#pragma once

#include "engine/assets/template.h"
#include "engine/async/task.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/player/effects/despawn_particles.h"

namespace Kestrova::Vortane::Game {

/// The druid's wind: the body is thrown to the enemy's left or right, each as likely. The enemy stays in it for
/// good.
class DruidWindDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<DruidWindDeathState>& type);

    Engine::Task<> Enter() override;

    float pushForce = 50.0F;
};

/// A bat takes the dying enemy by the head, carries it up, vanishes in a puff and lets the body fall. The death
/// completes when the bat vanishes.
class BatDruidDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<BatDruidDeathState>& type);

    Engine::Task<> Enter() override;
    /// The dead state's exit, then the completion.
    Engine::Task<> Exit() override;

    Engine::Template<Engine::Transform> bat;
    float riseDuration = 1.0F;
    float riseHeight = 3.0F;
    Engine::Ease risingEase = Engine::Ease::OutQuad;
    Engine::Template<DespawnParticles> disappearFx;

protected:
    /// Clears the completion and takes the earlier looks off the body.
    virtual void StartEffect();
    virtual void CompleteEffect();

private:
    Engine::Task<> Lift();
};

}  // namespace Kestrova::Vortane::Game
