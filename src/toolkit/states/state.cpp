/*
 * Decides whether a state can be left and by which way. HasTransition asks the state's
 * transitions, which answer from their rules, and FromToTransition adds its start state's
 * completion. Created hides the state's object until a transition shows it.
 */
#include "toolkit/states/state.h"

#include <algorithm>

namespace Kestrova::Vortane::Toolkit {

using Engine::Ref;

bool State::HasTransition(Ref<State>& nextState, Ref<MonoRulesTransition>& nextStateTransition) {
    for (const Ref<MonoRulesTransition>& transition : transitions) {
        if (transition->IsValid()) {
            nextState = transition->GetEndState();
            nextStateTransition = transition;
            return true;
        }
    }
    // Clears whatever the caller passed in, so an earlier result can't be taken for a new one.
    nextState.Reset();
    nextStateTransition.Reset();
    return false;
}

void State::Created() {
    if (disabledByDefault) {
        GetObject().SetActive(false);
    }
}

bool MonoRulesTransition::IsValid() const {
    if (!rules) {
        return true;
    }
    const auto valid = [](const Ref<Rule>& rule) { return rule->IsValid(); };
    return rulesOperator == RulesOperator::AND ? std::ranges::all_of(*rules, valid)
                                               : std::ranges::any_of(*rules, valid);
}

// The start state is read only when the rules hold and the wait is on; otherwise it may be empty.
bool FromToTransition::IsValid() const {
    return MonoRulesTransition::IsValid() && (!awaitsForStartStateCompletion || startState->IsCompleted());
}

}  // namespace Kestrova::Vortane::Toolkit
