#pragma once

#include <optional>
#include <vector>

#include "engine/async/combinators.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Toolkit {

class State;
class MonoRulesTransition;

/// A state of a character: what it does while it is current, entered and left through tasks.
class IState {
public:
    virtual ~IState() = default;

    /// Whether the state has finished what it does; a from-to transition can wait for it.
    virtual bool IsCompleted() const = 0;
    virtual Engine::Task<> Enter() = 0;
    virtual Engine::Task<> Exit() = 0;
    /// The first valid transition out of this state, in priority order, and where it leads.
    virtual bool HasTransition(Engine::Ref<State>& nextState,
                               Engine::Ref<MonoRulesTransition>& nextStateTransition) = 0;
};

/// One condition of a transition.
class IRule {
public:
    virtual ~IRule() = default;

    virtual bool IsValid() const = 0;
};

/// A way from one state to another, with its views.
class ITransition {
public:
    virtual ~ITransition() = default;

    virtual bool IsValid() const = 0;
    /// Leaves `fromState` (which may be empty) and enters the end state, which is the task's result.
    virtual Engine::Task<Engine::Ref<State>> Perform(Engine::Ref<State> fromState) = 0;
};

/// The base of every state component. Its object is shown while it is current: a transition turns it on before
/// `Enter` and off after `Exit`.
class State : public Engine::Component, public IState {
public:
    static void Describe(Engine::TypeBuilder<State>& type) {
        type.Field("transitions", &State::transitions).Field("disabledByDefault", &State::disabledByDefault);
    }

    bool IsCompleted() const override { return isCompleted; }
    /// Walks `transitions` in order and stops at the first valid one; both outputs are empty when none is.
    bool HasTransition(Engine::Ref<State>& nextState, Engine::Ref<MonoRulesTransition>& nextStateTransition) final;

    /// The transitions out of this state, in priority order.
    std::vector<Engine::Ref<MonoRulesTransition>> transitions;
    /// Hides the state's object as soon as it is created, so that only the current state shows.
    bool disabledByDefault = true;

protected:
    /// Subclasses clear it when they start a sequence and set it when the sequence ends.
    void SetCompleted(bool value) { isCompleted = value; }

    void Created() override;

private:
    bool isCompleted = true;
};

/// The base of every rule component: one test that transitions combine.
class Rule : public Engine::Component, public IRule {
public:
    static void Describe(Engine::TypeBuilder<Rule>& type) { (void)type; }
};

namespace Detail {

template <class Transition>
Engine::Task<> RunParallelView(Transition& transition) {
    co_await transition.PerformParallelTransitionView();
}

/// Pre-view, exit of the old state and its object off, sequential view, the new state's object on and its entry.
/// A step that fails ends the sequence there.
template <class Transition>
Engine::Task<> RunTransitionSequence(Transition& transition, Engine::Ref<State> fromState) {
    co_await transition.PerformPreTransitionView();
    if (State* from = fromState.Get()) {
        co_await from->Exit();
        if (State* left = fromState.Get()) {
            left->GetObject().SetActive(false);
        }
    }
    co_await transition.PerformSequentialTransitionView();
    const Engine::Ref<State> end = transition.GetEndState();
    end->GetObject().SetActive(true);
    co_await end->Enter();
}

/// The parallel view runs beside the whole sequence, its synchronous part first; the task fails with the first error
/// once both have finished. As the first parameter is the transition, a component's performing belongs to it.
template <class Transition>
Engine::Task<Engine::Ref<State>> PerformTransition(Transition& transition, Engine::Ref<State> fromState) {
    Engine::Task<> parallel = RunParallelView(transition);
    Engine::Task<> sequence = RunTransitionSequence(transition, fromState);
    co_await Engine::WhenAll(parallel, sequence);
    co_return transition.GetEndState();
}

}  // namespace Detail

/// A transition component: its rules decide when it is valid, and its three view hooks dress the change.
class MonoRulesTransition : public Engine::Component, public ITransition {
public:
    enum class RulesOperator { AND = 0, OR = 1 };

    static void Describe(Engine::TypeBuilder<MonoRulesTransition>& type) {
        type.Field("rulesOperator", &MonoRulesTransition::rulesOperator)
            .Field("rules", &MonoRulesTransition::rules)
            .Field("endState", &MonoRulesTransition::endState);
    }

    /// AND: every rule valid, and an empty list is valid. OR: any rule valid, and an empty list is not. Without a
    /// list (null in data) both are valid. Rules are asked in order, up to the first that decides.
    bool IsValid() const override;
    Engine::Task<Engine::Ref<State>> Perform(Engine::Ref<State> fromState) final {
        return Detail::PerformTransition(*this, fromState);
    }

    Engine::Ref<State> GetEndState() const { return endState; }

    RulesOperator rulesOperator = RulesOperator::AND;
    std::optional<std::vector<Engine::Ref<Rule>>> rules;
    /// Where the transition leads; content must set it.
    Engine::Ref<State> endState;

protected:
    template <class Transition>
    friend Engine::Task<> Detail::RunParallelView(Transition& transition);
    template <class Transition>
    friend Engine::Task<> Detail::RunTransitionSequence(Transition& transition, Engine::Ref<State> fromState);

    /// Runs before the old state exits.
    virtual Engine::Task<> PerformPreTransitionView() { return Engine::CompletedTask(); }
    /// Runs between the old state's exit and the new state's entry.
    virtual Engine::Task<> PerformSequentialTransitionView() { return Engine::CompletedTask(); }
    /// Runs beside the whole change.
    virtual Engine::Task<> PerformParallelTransitionView() { return Engine::CompletedTask(); }
};

/// A transition that a state machine considers whatever its current state is.
class AnyStateTransition : public MonoRulesTransition {
public:
    static void Describe(Engine::TypeBuilder<AnyStateTransition>& type) { type.Base<MonoRulesTransition>(); }
};

/// A transition placed in its start state's list, which can also wait for that state to complete.
class FromToTransition : public MonoRulesTransition {
public:
    static void Describe(Engine::TypeBuilder<FromToTransition>& type) {
        type.Base<MonoRulesTransition>()
            .Field("startState", &FromToTransition::startState)
            .Field("awaitsForStartStateCompletion", &FromToTransition::awaitsForStartStateCompletion);
    }

    /// The rules first; then, when it waits for its start state, that state's completion too.
    bool IsValid() const override;

    Engine::Ref<State> GetStartState() const { return startState; }

    Engine::Ref<State> startState;
    bool awaitsForStartStateCompletion = false;
};

/// A transition that is no component, with the same performing sequence. Its performing ends with it.
class TransitionModel : public ITransition, public Engine::CoroutineOwner {
public:
    Engine::Task<Engine::Ref<State>> Perform(Engine::Ref<State> fromState) final {
        return Detail::PerformTransition(*this, fromState);
    }

protected:
    template <class Transition>
    friend Engine::Task<> Detail::RunParallelView(Transition& transition);
    template <class Transition>
    friend Engine::Task<> Detail::RunTransitionSequence(Transition& transition, Engine::Ref<State> fromState);
    template <class Transition>
    friend Engine::Task<Engine::Ref<State>> Detail::PerformTransition(Transition& transition,
                                                                      Engine::Ref<State> fromState);

    virtual Engine::Ref<State> GetEndState() const = 0;
    virtual Engine::Task<> PerformPreTransitionView() { return Engine::CompletedTask(); }
    virtual Engine::Task<> PerformSequentialTransitionView() { return Engine::CompletedTask(); }
    virtual Engine::Task<> PerformParallelTransitionView() { return Engine::CompletedTask(); }
};

/// The transition into a machine's initial state: always valid.
class InitialTransition final : public TransitionModel {
public:
    explicit InitialTransition(Engine::Ref<State> state) : endState(state) {}

    bool IsValid() const override { return true; }

protected:
    Engine::Ref<State> GetEndState() const override { return endState; }

private:
    Engine::Ref<State> endState;
};

}  // namespace Kestrova::Vortane::Toolkit
