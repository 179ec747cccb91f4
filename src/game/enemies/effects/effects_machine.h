#pragma once

#include <string>

#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "toolkit/states/state.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;
class EnemyEffectsView;

/// What an enemy's effects machine plays: a hit or death effect, found by its id.
class IEffectsState {
public:
    virtual ~IEffectsState() = default;

    /// The id by which the mappings and the chaining deaths find the state; compared ordinally.
    virtual const std::string& GetStateId() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual Engine::Task<> Enter() = 0;
    virtual Engine::Task<> Exit() = 0;
};

/// The base of every hit and death effect of an enemy, each on its own object under the enemy. A state clears its
/// completion in `Enter` and sets it again when its effect is over; the machine then returns to its default state.
/// Like every toolkit state it is created completed, and hides its object as soon as it is created.
class EntityEffectsState : public Toolkit::State, public IEffectsState {
public:
    static void Describe(Engine::TypeBuilder<EntityEffectsState>& type);

    const std::string& GetStateId() const final { return stateId; }
    bool IsCompleted() const final { return Toolkit::State::IsCompleted(); }
    void SetId(std::string id) { stateId = std::move(id); }
    /// Each a single slot for both bases.
    Engine::Task<> Enter() override = 0;
    Engine::Task<> Exit() override = 0;

    /// Binds the state to the enemy it acts on.
    virtual void Initialize(EnemyCharacterView& enemy);

    /// The enemy; null when none is bound or it is gone.
    EnemyCharacterView* CharacterView() const;
    /// The enemy's look controllers; null without an enemy.
    EnemyEffectsView* EffectsView() const;

    std::string stateId;
    Engine::Ref<EnemyCharacterView> characterView;
};

/// The idle effect: does nothing, and so stays completed.
class DefaultState final : public EntityEffectsState {
public:
    static void Describe(Engine::TypeBuilder<DefaultState>& type) { type.Base<EntityEffectsState>(); }

    Engine::Task<> Enter() override { return Engine::CompletedTask(); }
    Engine::Task<> Exit() override { return Engine::CompletedTask(); }
};

namespace Effects {

/// The base of every death effect: the dead face, and a completion that only leaving the state gives back. It has a
/// namespace of its own beside the behaviour's DeadState, and data never names it.
class DeadState : public EntityEffectsState {
public:
    static void Describe(Engine::TypeBuilder<DeadState>& type) { type.Base<EntityEffectsState>(); }

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;
};

}  // namespace Effects

/// The effects' side of a death that a death look on the behaviour machine shows: the dead face only, kept while
/// the enemy lasts, so that nothing here fights the look's own particles, materials and motion.
class LookDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<LookDeathState>& type) { type.Base<Effects::DeadState>(); }
};

/// Plays an enemy's effect states one at a time. States are put into its one slot from outside (the last one put
/// wins); at its next frame it leaves the current state for the queued one, and once the current state has
/// completed it goes back to its default state. It has no rules and no transitions of its own.
class EffectsMachine final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EffectsMachine>& type);

    /// Makes the default state current and enters it, without waiting for it.
    void Init();
    /// Puts the state in the slot, replacing what was there, without any check.
    void PushEffectState(EntityEffectsState& state) { enqueuedState = &state; }

    EntityEffectsState* CurrentActiveState() const { return currentActiveState.Get(); }
    EntityEffectsState* EnqueuedState() const { return enqueuedState.Get(); }
    bool IsTransitionLocked() const { return transitionLock; }

    Engine::Ref<EntityEffectsState> defaultState;
    /// Whether a running switch holds back every further switch until it has finished.
    bool setLockWhileTransition = true;
    /// Whether the machine calls Init itself when it starts.
    bool autoInitialized = false;

protected:
    void Start() override;
    void Update() override;

private:
    /// Clears the lock when a switch ends, also by an error or by cancellation.
    struct LockRelease {
        EffectsMachine& machine;
        ~LockRelease() { machine.transitionLock = false; }
    };

    /// Leaves the current state and enters `next`. A state that fails is logged, and the machine goes on.
    Engine::FireAndForget SwitchTo(Engine::Ref<EntityEffectsState> next);

    Engine::Ref<EntityEffectsState> currentActiveState;
    Engine::Ref<EntityEffectsState> enqueuedState;
    bool transitionLock = false;
};

/// A transition of an enemy's behaviour machine that clears what the effects left on it: particles and materials,
/// and the speed multiplier.
class EffectResettingTransition final : public Toolkit::FromToTransition {
public:
    static void Describe(Engine::TypeBuilder<EffectResettingTransition>& type);

    Engine::Ref<EnemyCharacterView> characterView;

protected:
    Engine::Task<> PerformSequentialTransitionView() override;
};

}  // namespace Kestrova::Vortane::Game
