#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/listener_list.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/deaths/shared_chain.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/player/effects/despawn_particles.h"
#include "toolkit/animation/animator_controller.h"
#include "toolkit/animation/event_wrapper.h"

namespace Kestrova::Vortane::Game {

class IEffectStateFactory;

/// Relays the animation events of the summoned hand's clips.
class CrazyHandAnimator final : public Toolkit::AnimatorController {
public:
    static void Describe(Engine::TypeBuilder<CrazyHandAnimator>& type);

    void OnAttackStart() { AttackStartEvent.Invoke(); }
    void OnAttackPointReached() { AttackPointEvent.Invoke(); }

    Toolkit::EventWrapper<> AttackPointEvent;
    Toolkit::EventWrapper<> AttackStartEvent;
};

/// The big hand that a death summons beside the enemy: it plays one attack and is gone a second after its blow.
class CrazyHand final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CrazyHand>& type);

    /// Plays the slap and completes at its blow; `endCallback` runs a second later.
    Engine::Task<> SlapInFace(std::function<void()> endCallback);
    /// Plays the shot and completes at its blow; `endCallback` runs a second later.
    Engine::Task<> ShootInFace(std::function<void()> endCallback);
    /// Calls `callback`, when there is one, `delay` seconds from now; it goes with the hand.
    void FireAsync(float delay, std::function<void()> callback);

    Engine::Transform& AttackAnchor() const;

    Engine::Ref<CrazyHandAnimator> animator;
    Engine::Ref<Engine::Transform> attackAnchor;
    std::string shootInFaceEventName;
    std::string slapInFaceEventName;
    Engine::ListenerList onAttackStarted;
    Engine::ListenerList onAttackPointReached;

protected:
    void Created() override;

private:
    Engine::Task<> Attack(const std::string& stateName, std::function<void()> endCallback);

    Engine::Routine endRoutine;
};

/// A hand slaps the dead enemy in the face, and its body flies off from the blow.
class SlapHandDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<SlapHandDeathState>& type);

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override { return Engine::CompletedTask(); }

    Engine::Template<CrazyHand> handPrefab;
    /// Seconds after the slap before the state completes.
    float deathDelay = 0.2F;
    /// The velocity change that the slap gives the body.
    float pushForce = 15.0F;
    Engine::Template<DespawnParticles> hitFx;
    bool useAnimations = false;
    /// One of them is played at random; at least one when `useAnimations` is set.
    std::vector<std::string> targetAnimatorStateNames;
};

/// A hand shoots the dead enemy in the face, and a second death carries on.
class SmokeHandDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<SmokeHandDeathState>& type);

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override { return Engine::CompletedTask(); }

    Engine::Injected<IEffectStateFactory> EffectStateFactory;
    Engine::Template<EntityEffectsState> targetEffectState;
    Engine::Template<CrazyHand> handPrefab;
    /// Seconds after the shot before the second death is fired.
    float deathDelay = 0.2F;
    Engine::Template<DespawnParticles> shootFx;

protected:
    void Start() override;

private:
    SecondDeathState follower;
};

}  // namespace Kestrova::Vortane::Game
