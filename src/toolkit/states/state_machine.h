#pragma once

#include <vector>

#include "engine/async/fire_and_forget.h"
#include "toolkit/states/state.h"

namespace Kestrova::Vortane::Toolkit {

/// Drives a character's states: each frame it performs the first valid transition of the current state, or else the
/// first valid any-state transition. The current state changes when a transition has completed.
class StateMachine final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<StateMachine>& type) {
        type.Field("anyStateTransitions", &StateMachine::anyStateTransitions)
            .Field("initialState", &StateMachine::initialState)
            .Field("setLockWhileTransition", &StateMachine::setLockWhileTransition)
            .Field("autoInitialized", &StateMachine::autoInitialized)
            .Method("Init", &StateMachine::Init);
    }

    /// Leaves the current state, if any, and enters the initial one, whether or not a transition runs.
    void Init();

    Engine::Ref<State> GetState() const { return state; }
    bool IsTransitionLocked() const { return transitionLock; }

    /// Transitions that apply from any state, in priority order.
    std::vector<Engine::Ref<AnyStateTransition>> anyStateTransitions;
    Engine::Ref<State> initialState;
    /// Whether the search stops while a transition runs.
    bool setLockWhileTransition = true;
    /// Whether the machine calls Init itself when it starts.
    bool autoInitialized = false;

protected:
    void Start() override;
    void Update() override;

private:
    /// Clears the lock when a performing ends, also by an error or by cancellation.
    struct LockRelease {
        StateMachine& machine;
        ~LockRelease() { machine.transitionLock = false; }
    };

    Engine::FireAndForget Perform(Engine::Ref<MonoRulesTransition> transition);
    Engine::FireAndForget PerformInitial(Engine::Ref<State> target);

    bool transitionLock = false;
    Engine::Ref<State> state;
};

}  // namespace Kestrova::Vortane::Toolkit
