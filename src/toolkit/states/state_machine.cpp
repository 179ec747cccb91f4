/*
 * Starts transitions as coroutines and stores the state that each one yields. Update looks for a
 * transition unless transitionLock is set, while Init enters the initial state without consulting
 * the lock. Both paths take the lock only if setLockWhileTransition is on.
 */
#include "toolkit/states/state_machine.h"

namespace Kestrova::Vortane::Toolkit {

using Engine::FireAndForget;
using Engine::Ref;

void StateMachine::Init() {
    PerformInitial(initialState);
}

void StateMachine::Start() {
    if (autoInitialized) {
        Init();
    }
}

void StateMachine::Update() {
    if (transitionLock) {
        return;
    }
    Ref<State> next;
    Ref<MonoRulesTransition> taken;
    // A failed search leaves `taken` empty, so the any-state list serves both a machine without a
    // current state and a state with no valid way out.
    if (State* current = state.Get(); current == nullptr || !current->HasTransition(next, taken)) {
        for (const Ref<AnyStateTransition>& transition : anyStateTransitions) {
            if (transition->IsValid()) {
                taken = transition;
                break;
            }
        }
    }
    if (taken) {
        Perform(taken);
    }
}

FireAndForget StateMachine::Perform(Ref<MonoRulesTransition> transition) {
    transitionLock = setLockWhileTransition;
    // Must stay a named local that lives across the await: its destructor clears the lock, after
    // the new state is stored.
    const LockRelease release{*this};
    state = co_await transition->Perform(state);
}

FireAndForget StateMachine::PerformInitial(Ref<State> target) {
    // Kept in the coroutine's own frame so that it outlasts the await below.
    InitialTransition initial(target);
    transitionLock = setLockWhileTransition;
    const LockRelease release{*this};
    state = co_await initial.Perform(state);
}

}  // namespace Kestrova::Vortane::Toolkit
