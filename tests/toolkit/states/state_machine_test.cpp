/*
 * Drives state machines and single transitions in a test world and compares what happened with a
 * journal of expected steps. The states and transitions defined here append to one shared journal,
 * so the order of views, exits and entries can be checked as a single list. Completion sources
 * hold an exit or a view open, which lets a test look at the machine halfway through a transition
 * and then release it by hand. Tests either call Perform on a transition directly or let the
 * machine choose one as frames run.
 */
#include "toolkit/states/state_machine.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::CompletionSource;
using Engine::Ref;
using Engine::Task;

using Journal = std::vector<std::string>;

/// Writes down its entries and exits and whether its object showed then; an exit or an entry can be held open, and
/// an entry can fail.
class JournalState final : public State {
public:
    Journal* journal = nullptr;
    // When set, Exit returns this unfinished task, and the transition stays at that point until
    // the test calls SetResult. When empty, the exit completes at once.
    std::optional<CompletionSource<>> heldExit;
    bool failEntry = false;

    Task<> Enter() override {
        // The note is written before the failure is thrown, so a failed entry still shows in the
        // journal.
        journal->push_back("enter " + Describe());
        if (failEntry) {
            throw Engine::Error("The entry failed.");
        }
        return Engine::CompletedTask();
    }
    Task<> Exit() override {
        journal->push_back("exit " + Describe());
        return heldExit ? heldExit->GetTask() : Engine::CompletedTask();
    }
    void Complete(bool value) { SetCompleted(value); }

private:
    // Adds " hidden" when the object is inactive at the moment of the call. A plain "enter Walk"
    // in an expected journal thus also proves that the object was shown before its entry, and a
    // plain "exit Idle" that it was not yet hidden.
    std::string Describe() const { return GetObject().GetName() + (GetObject().IsActive() ? "" : " hidden"); }
};

/// Valid as set, and counts how often it was asked.
class FlagRule final : public Rule {
public:
    bool valid = true;
    // Mutable because IsValid is const but still has to count its calls.
    mutable int asked = 0;

    bool IsValid() const override {
        ++asked;
        return valid;
    }
};

/// Writes down its three views; the parallel one can be held open.
class JournalTransition final : public MonoRulesTransition {
public:
    Journal* journal = nullptr;
    std::optional<CompletionSource<>> heldParallel;

protected:
    Task<> PerformPreTransitionView() override { return Note("pre view"); }
    Task<> PerformSequentialTransitionView() override { return Note("sequential view"); }
    // Notes its start before returning the held task, so the journal shows when the view began,
    // not when it ended.
    Task<> PerformParallelTransitionView() override {
        journal->push_back("parallel view");
        return heldParallel ? heldParallel->GetTask() : Engine::CompletedTask();
    }

private:
    Task<> Note(std::string text) {
        journal->push_back(std::move(text));
        return Engine::CompletedTask();
    }
};

class StateMachines : public ::testing::Test {
protected:
    // The journal must be set before the state is entered or left, as both write through the
    // pointer unchecked.
    JournalState& MakeState(std::string name) {
        auto& state = Engine::CreateObject(std::move(name), &character).AddComponent<JournalState>();
        state.journal = &journal;
        return state;
    }
    // Puts the transition on the start state's own object, so it is destroyed together with that
    // state, and appends it to the state's list. The order of calls is therefore the order in
    // which the machine tries them. Without rules set, the transition is valid at once.
    template <class T = MonoRulesTransition>
    T& MakeTransition(State& from, State& to) {
        T& transition = from.GetObject().AddComponent<T>();
        transition.endState = to;
        from.transitions.emplace_back(transition);
        return transition;
    }
    FlagRule& MakeRule(bool valid) {
        auto& rule = character.AddComponent<FlagRule>();
        rule.valid = valid;
        return rule;
    }

    Engine::Testing::TestWorld app;
    Journal journal;
    Engine::Object& character = Engine::CreateObject("Character");
    StateMachine& machine = character.AddComponent<StateMachine>();
};

TEST_F(StateMachines, RulesCombineByTheirOperatorAndAreAskedUpToTheFirstThatDecides) {
    using Operator = MonoRulesTransition::RulesOperator;
    // One row of the table. An empty optional means that no rule list is set, which differs from a
    // list with no rules in it; "asked" holds the expected number of calls for each rule, in
    // order.
    struct Case {
        Operator rulesOperator;
        std::optional<std::vector<bool>> rules;
        bool valid;
        std::vector<int> asked;
    };
    // Without a list the transition is valid under both operators. An empty list follows the
    // operator: AND finds nothing false and gives true, OR finds nothing true and gives false. In
    // the row AND {true, false, true} the second rule decides, so the third is asked 0 times.
    const std::vector<Case> cases = {
        {Operator::AND, std::nullopt, true, {}},
        {Operator::OR, std::nullopt, true, {}},
        {Operator::AND, std::vector<bool>{}, true, {}},
        {Operator::OR, std::vector<bool>{}, false, {}},
        {Operator::AND, std::vector<bool>{true, true}, true, {1, 1}},
        {Operator::AND, std::vector<bool>{true, false, true}, false, {1, 1, 0}},
        {Operator::OR, std::vector<bool>{false, true, false}, true, {1, 1, 0}},
        {Operator::OR, std::vector<bool>{false, false}, false, {1, 1}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        auto& transition = character.AddComponent<MonoRulesTransition>();
        transition.rulesOperator = cases[i].rulesOperator;
        std::vector<FlagRule*> made;
        if (cases[i].rules) {
            transition.rules.emplace();
            for (const bool valid : *cases[i].rules) {
                made.push_back(&MakeRule(valid));
                transition.rules->emplace_back(*made.back());
            }
        }
        EXPECT_EQ(transition.IsValid(), cases[i].valid);
        std::vector<int> asked;
        for (const FlagRule* rule : made) {
            asked.push_back(rule->asked);
        }
        EXPECT_EQ(asked, cases[i].asked);
    }
}

TEST_F(StateMachines, AFromToTransitionCanWaitForItsStartStateToComplete) {
    JournalState& start = MakeState("Start");
    auto& transition = MakeTransition<FromToTransition>(start, MakeState("End"));
    transition.startState = start;
    // While waiting is off, an incomplete start state does not matter.
    start.Complete(false);
    EXPECT_TRUE(transition.IsValid());
    transition.awaitsForStartStateCompletion = true;
    EXPECT_FALSE(transition.IsValid());
    start.Complete(true);
    EXPECT_TRUE(transition.IsValid());
    // The rules still count besides the completion: the start state is complete here, yet one
    // false rule blocks the transition. With a single rule the operator makes no difference.
    transition.rules.emplace().emplace_back(MakeRule(false));
    EXPECT_FALSE(transition.IsValid());
}

TEST_F(StateMachines, PerformingRunsTheViewsBesideExitAndEntryWithTheObjectsShownBetween) {
    JournalState& idle = MakeState("Idle");
    JournalState& attack = MakeState("Attack");
    EXPECT_FALSE(idle.GetObject().IsActive()) << "A state hides its object when created.";
    // Shown by hand because no machine has entered this state. Otherwise the exit would be noted
    // as "hidden", and the later check that Idle got hidden would prove nothing.
    idle.GetObject().SetActive(true);
    auto& transition = MakeTransition<JournalTransition>(idle, attack);
    transition.journal = &journal;
    transition.heldParallel.emplace();

    const Task<Ref<State>> performing = transition.Perform(idle);
    // The parallel view starts first and does not hold up the rest. The other steps return
    // completed tasks, so the whole sequence has run by the time Perform returns, without a single
    // frame.
    EXPECT_EQ(journal, (Journal{"parallel view", "pre view", "exit Idle", "sequential view", "enter Attack"}));
    EXPECT_FALSE(idle.GetObject().IsActive());
    EXPECT_TRUE(attack.GetObject().IsActive());
    EXPECT_FALSE(performing.IsCompleted()) << "The parallel view is still running.";
    // Releasing the view completes the performing task inside this call, so the result can be read
    // straight after it.
    transition.heldParallel->SetResult();
    ASSERT_TRUE(performing.IsSucceeded());
    EXPECT_EQ(performing.GetResult().Get(), &attack);
}

/// Its parallel view fails at once.
class FailingViewTransition final : public MonoRulesTransition {
protected:
    // Throws from the call itself instead of returning a failed task, so Perform has to catch it
    // to let the sequence go on.
    Task<> PerformParallelTransitionView() override { throw Engine::Error("The view failed."); }
};

TEST_F(StateMachines, AFailingParallelViewLetsTheSequenceFinishAndFailsThePerforming) {
    JournalState& idle = MakeState("Idle");
    JournalState& walk = MakeState("Walk");
    // Keeps the sequence unfinished while the view has already failed, so that the two can be told
    // apart.
    idle.heldExit.emplace();
    idle.GetObject().SetActive(true);
    auto& transition = MakeTransition<FailingViewTransition>(idle, walk);

    const Task<Ref<State>> performing = transition.Perform(idle);
    EXPECT_FALSE(performing.IsCompleted()) << "The failure waits for the sequence.";
    idle.heldExit->SetResult();
    // Walk was entered in spite of the failure; the error comes out only through the task's
    // result.
    EXPECT_EQ(journal, (Journal{"exit Idle", "enter Walk"}));
    ASSERT_TRUE(performing.IsFaulted());
    EXPECT_THROW(performing.GetResult(), Engine::Error);
}

TEST_F(StateMachines, TheCurrentStatesFirstValidTransitionBeatsTheOthers) {
    JournalState& idle = MakeState("Idle");
    JournalState& walk = MakeState("Walk");
    JournalState& run = MakeState("Run");
    JournalState& die = MakeState("Die");
    // Idle gets three transitions: a blocked one to Walk, a valid one to Run and a valid one to
    // Walk. Run wins as the first valid one, which shows that the search skips invalid entries and
    // stops at the first match.
    MakeTransition(idle, walk).rules.emplace().emplace_back(MakeRule(false));
    MakeTransition(idle, run);
    MakeTransition(idle, walk);
    // This any-state transition has no rules and is valid from the start, yet it must not be taken
    // as long as the current state offers a valid transition.
    auto& any = character.AddComponent<AnyStateTransition>();
    any.endState = die;
    machine.anyStateTransitions.emplace_back(any);
    machine.initialState = idle;

    machine.Init();
    EXPECT_EQ(journal, (Journal{"enter Idle"})) << "The first state is entered without an exit.";
    app.Frames();
    EXPECT_EQ(machine.GetState().Get(), &run);
    app.Frames();
    EXPECT_EQ(machine.GetState().Get(), &die) << "Run has no transition of its own, so the any-state one applies.";
    app.Frames();
    EXPECT_EQ(journal,
              (Journal{"enter Idle", "exit Idle", "enter Run", "exit Run", "enter Die", "exit Die", "enter Die"}))
        << "An any-state transition is taken even into the current state.";
}

TEST_F(StateMachines, TheMachineSearchesNothingWhileAnExitTakesFrames) {
    JournalState& idle = MakeState("Idle");
    JournalState& walk = MakeState("Walk");
    FlagRule& rule = MakeRule(true);
    MakeTransition(idle, walk).rules.emplace().emplace_back(rule);
    machine.initialState = idle;
    machine.autoInitialized = true;
    idle.heldExit.emplace();

    // This one frame starts the machine, enters Idle, finds the rule valid and begins the exit,
    // which then hangs on the held task.
    app.Frames();
    EXPECT_EQ(journal, (Journal{"enter Idle", "exit Idle"}));
    // The count is compared with itself later, so the test does not depend on how often the rule
    // was asked before the lock.
    const int asked = rule.asked;
    app.Frames(3);
    EXPECT_TRUE(machine.IsTransitionLocked());
    EXPECT_EQ(rule.asked, asked);
    EXPECT_TRUE(idle.GetObject().IsActive()) << "The old state shows until its exit has completed.";
    EXPECT_EQ(machine.GetState().Get(), &idle);

    // The rest of the transition runs inside this call: Idle is hidden, Walk becomes the current
    // state and the lock is released, with no frame in between.
    idle.heldExit->SetResult();
    EXPECT_EQ(machine.GetState().Get(), &walk);
    EXPECT_FALSE(machine.IsTransitionLocked());
    EXPECT_FALSE(idle.GetObject().IsActive());
}

TEST_F(StateMachines, AFailedTransitionIsLoggedKeepsTheStateAndReleasesTheLock) {
    const Engine::Testing::LogCapture log;
    JournalState& idle = MakeState("Idle");
    JournalState& broken = MakeState("Broken");
    // The failure comes from the new state's entry, after the old state has already been left, yet
    // Idle must remain the current state.
    broken.failEntry = true;
    FlagRule& rule = MakeRule(true);
    MakeTransition(idle, broken).rules.emplace().emplace_back(rule);
    machine.initialState = idle;
    machine.Init();

    app.Frames();
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "The entry failed."));
    EXPECT_EQ(machine.GetState().Get(), &idle);
    EXPECT_FALSE(machine.IsTransitionLocked());
    // Stops the next search from starting the failing transition again. The rule has been asked
    // once so far, so a total of 2 below shows one further search and hence a released lock.
    rule.valid = false;
    app.Frames();
    EXPECT_EQ(rule.asked, 2) << "The machine goes on searching.";
}

TEST_F(StateMachines, InitOnARunningMachineLeavesTheCurrentStateForTheInitialOne) {
    JournalState& idle = MakeState("Idle");
    JournalState& walk = MakeState("Walk");
    FlagRule& rule = MakeRule(true);
    MakeTransition(idle, walk).rules.emplace().emplace_back(rule);
    machine.initialState = idle;
    machine.Init();
    app.Frames();
    // With the rule false, nothing leads from Idle back to Walk, and the cleared journal holds
    // just what the second Init does.
    rule.valid = false;
    journal.clear();

    machine.Init();
    EXPECT_EQ(journal, (Journal{"exit Walk", "enter Idle"}));
    EXPECT_EQ(machine.GetState().Get(), &idle);
}

TEST_F(StateMachines, ADestroyedCurrentStateCountsAsNone) {
    JournalState& idle = MakeState("Idle");
    JournalState& walk = MakeState("Walk");
    // It has no rules and would be taken at once if the machine still used the destroyed state's
    // list; it sits on Idle's object and goes with it.
    MakeTransition(idle, walk);
    auto& any = character.AddComponent<AnyStateTransition>();
    any.endState = walk;
    any.rules.emplace().emplace_back(MakeRule(false));
    machine.anyStateTransitions.emplace_back(any);
    machine.initialState = idle;
    machine.Init();
    Engine::World::Current().DestroyImmediate(idle.GetObject());
    journal.clear();

    app.Frames();
    EXPECT_TRUE(journal.empty()) << "Only the any-state transitions are searched.";
    // Without a rule list the transition is valid under either operator, whereas an emptied list
    // would depend on the operator.
    any.rules.reset();
    app.Frames();
    EXPECT_EQ(journal, (Journal{"enter Walk"})) << "No exit is called for the destroyed state.";
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
