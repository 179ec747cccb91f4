#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/render/material.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/deaths/shared_chain.h"
#include "game/enemies/deaths/shared_push.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/player/effects/despawn_particles.h"

namespace Kestrova::Vortane::Game {

class IEffectStateFactory;

/// What every web stupor shares: the web look, the struggling animation and the tear at the end.
struct Web {
    template <class T>
    static void DescribeOn(Engine::TypeBuilder<T>& type) {
        type.Field("duration", &Web::duration)
            .Field("targetAnimatorStateNames", &Web::targetAnimatorStateNames)
            .Field("crossFadeTime", &Web::crossFadeTime)
            .Field("effectsSetup", &Web::effectsSetup)
            .Field("webEndParticles", &Web::webEndParticles);
    }

    /// The web shows, the enemy stops dead and struggles in one of the animations.
    void Wrap(const EntityEffectsState& state) const;
    /// The web tearing apart at the enemy's middle spine.
    void SpawnWebEnd(const EntityEffectsState& state) const;
    void HideWeb(const EntityEffectsState& state) const;

    /// Seconds of game time.
    float duration = 3.0F;
    std::vector<std::string> targetAnimatorStateNames;
    /// Seconds; less than `duration`.
    float crossFadeTime = 0.1F;
    EnemyEffectsSetup effectsSetup;
    Engine::Template<DespawnParticles> webEndParticles;
    Engine::Routine countDownRoutine;
};

/// Wraps a surviving enemy in web and holds it struggling for a while, then tears it free to go on as before.
class WebStuporState final : public EntityEffectsState, public Web {
public:
    static void Describe(Engine::TypeBuilder<WebStuporState>& type);

    Engine::Task<> Enter() override;
    /// Only stops the countdown: the next state takes the web off.
    Engine::Task<> Exit() override;

private:
    void CompleteState();

    /// The animator state at entry, by its full path hash.
    std::int32_t currentAnimationState = 0;
};

/// The stupor on a dead enemy; each death ends it its own way.
class WebStuporDeathState : public Effects::DeadState, public Web {
public:
    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;

protected:
    /// The dissolve driven during the stupor; none by default.
    virtual void Dissolve() {}
    virtual void CompleteState() = 0;
};

/// Dissolves the wrapped body and throws it into the air.
class FireWebStuporDeathState final : public WebStuporDeathState, public ModelJump {
public:
    static void Describe(Engine::TypeBuilder<FireWebStuporDeathState>& type);

protected:
    void Dissolve() override;
    void CompleteState() override;
};

/// Hands the wrapped body over to a fracturing death.
class IceWebStuporDeathState final : public WebStuporDeathState {
public:
    static void Describe(Engine::TypeBuilder<IceWebStuporDeathState>& type);

    Engine::Injected<IEffectStateFactory> EffectStateFactory;
    Engine::Template<EntityEffectsState> fractureEffectState;

protected:
    void Start() override;
    void CompleteState() override;

private:
    SecondDeathState fracture;
};

/// Half dissolves the wrapped body and hands it over to a poisoned death.
class PoisonWebStuporDeathState final : public WebStuporDeathState {
public:
    static void Describe(Engine::TypeBuilder<PoisonWebStuporDeathState>& type);

    PoisonWebStuporDeathState() { duration = 0.5F; }

    Engine::Injected<IEffectStateFactory> EffectStateFactory;
    Engine::Template<EntityEffectsState> poisonedEffectState;

protected:
    void Start() override;
    void Dissolve() override;
    void CompleteState() override;

private:
    SecondDeathState poisoning;
};

/// Throws the wrapped body and leaves it charred.
class ThunderWebStuporDeathState final : public WebStuporDeathState, public ModelJump {
public:
    static void Describe(Engine::TypeBuilder<ThunderWebStuporDeathState>& type);

    std::shared_ptr<const Engine::Material> enemyEndMaterial;
    std::shared_ptr<const Engine::Material> skeletonEndMaterial;

protected:
    void CompleteState() override;
};

}  // namespace Kestrova::Vortane::Game
