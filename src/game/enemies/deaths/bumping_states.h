#pragma once

#include "engine/assets/template.h"
#include "engine/async/task.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/enemies/deaths/shared_chain.h"
#include "game/enemies/deaths/shared_look.h"
#include "game/enemies/deaths/shared_push.h"
#include "game/enemies/deaths/shared_range.h"
#include "game/enemies/effects/effects_machine.h"

namespace Kestrova::Vortane::Game {

class IEffectStateFactory;

/// Puffs a surviving enemy up and lets it shrink back; the lower its health, the bigger it swells.
class BumpingState final : public EntityEffectsState {
public:
    static void Describe(Engine::TypeBuilder<BumpingState>& type);

    Engine::Task<> Enter() override;
    /// Holds the switch until the enemy is back at its scale.
    Engine::Task<> Exit() override;

    /// Seconds, out and back.
    float bumpDuration = 0.35F;
    Engine::Ease bumpEase = Engine::Ease::InOutQuad;
    /// The factor at full health (x) and at no health (y).
    FloatRange scaleMultiplierRange{1.5F, 2.1F};

private:
    Engine::Tween bumpTween;
};

/// Swells a dead enemy for good; what follows the swelling is its subclasses' story.
class BumpingDeathState : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<BumpingDeathState>& type);

    Engine::Task<> Enter() override;
    /// Waits for the swelling to finish.
    Engine::Task<> Exit() override;

    /// Seconds.
    float bumpDuration = 0.35F;
    Engine::Ease bumpEase = Engine::Ease::InOutQuad;
    float scaleMultiplier = 1.8F;

protected:
    virtual void OnBumpStarted() { SetCompleted(false); }
    /// The base stays swollen, and the machine stays in it.
    virtual void OnBumpEnded() {}

private:
    Engine::Tween bumpTween;
};

/// Swells a dead enemy in flames, then throws its body into the air.
class FireBumpingDeathState final : public BumpingDeathState, public FireLook, public ModelJump {
public:
    static void Describe(Engine::TypeBuilder<FireBumpingDeathState>& type);

protected:
    void OnBumpStarted() override;
    void OnBumpEnded() override;
};

/// Swells a dead enemy and hands it over to a transformation death.
class MagicBumpingDeathState final : public BumpingDeathState {
public:
    static void Describe(Engine::TypeBuilder<MagicBumpingDeathState>& type);

    Engine::Injected<IEffectStateFactory> EffectStateFactory;
    Engine::Template<EntityEffectsState> transformDeathState;

protected:
    void Start() override;
    void OnBumpStarted() override;
    void OnBumpEnded() override;

private:
    SecondDeathState transformation;
};

}  // namespace Kestrova::Vortane::Game
