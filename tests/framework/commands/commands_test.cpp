/*
 * Exercises chains of commands bound to signals: the order of their steps, waiting, locking,
 * canceling, throwing and unbinding, plus how a view is looked up. Steps report what they did by
 * appending to one shared journal, which the fixture empties before a test and the test compares
 * with the expected sequence. A typical test binds its chains, starts the container and then fires
 * a signal. A step that waits goes on only when the test world advances by a frame.
 */
#include <gtest/gtest.h>

#include "engine/inject/scene_containers.h"
#include "framework/commands/injectable_view.h"
#include "framework/commands/ready_commands.h"
#include "framework/commands/signal_commands.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Framework {
namespace {

using Engine::Log::Level;

// Lives at namespace scope because chains are given step types, not instances, so a test has no
// step object to ask.
std::vector<std::string> journal;

// The round tells firings apart. Fire<Go>() without a value gives the default, hence "of round 0"
// in several tests.
struct Go {
    int round = 0;
};
struct Next {};

/// Records that it ran, with the round of the signal it was given.
template <int N>
class Step final : public Command {
public:
    // Registers the member to be injected. Execute reads the round through it, so it has to be
    // filled before the step runs.
    static void Describe(Engine::TypeBuilder<Step>& type) { type.Inject(&Step::signal); }
    Engine::Task<> Execute() override {
        journal.push_back(Engine::Format("step {0} of round {1}", N, signal->round));
        // An already completed task lets the chain go on within the same call, so no frame is
        // needed between such steps.
        return Engine::CompletedTask();
    }

private:
    Engine::Injected<Go> signal;
};

/// Waits one frame.
class Slow final : public Command {
public:
    Engine::Task<> Execute() override {
        journal.emplace_back("slow begins");
        // Even a wait of zero seconds suspends: "slow ends" appears only after the world has run a
        // frame.
        co_await Engine::Seconds(0);
        journal.emplace_back("slow ends");
    }
};

/// Locks the chain and leaves its unlock where the test can reach it.
class Gate final : public LockableCommand {
public:
    // Gets one entry per firing, in firing order. It is static and outlives a test, so the fixture
    // has to clear it.
    static inline std::vector<std::function<void()>> unlocks;

protected:
    void Run() override {
        // The lock is taken before Run returns, which is what makes the chain wait after this
        // step.
        Lock();
        unlocks.push_back(GetUnlock());
        journal.emplace_back("gate");
    }
};

class Canceling final : public Command {
public:
    Engine::Task<> Execute() override {
        // The task still completes normally, so the chain ends because of the cancel mark and not
        // because of an error.
        Cancel();
        return Engine::CompletedTask();
    }
};

class Throwing final : public Command {
public:
    // Not a coroutine, so the exception leaves the call itself instead of being stored in a
    // returned task.
    Engine::Task<> Execute() override { throw Engine::Error("The step broke."); }
};

class CommandsTest : public testing::Test {
protected:
    // Binds the fixture's own bus by instance, so that the chains and the test use the same one,
    // and declares both signals before a test binds or fires them.
    CommandsTest() {
        journal.clear();
        Gate::unlocks.clear();
        container.Bind<Engine::SignalBus>().FromInstance(signals);
        signals.DeclareSignal<Go>();
        signals.DeclareSignal<Next>();
    }
    void Start() { container.Start(); }
    Engine::SignalBus& bus() { return signals; }

    // Members are destroyed in reverse order: the container goes first, while the bus it was
    // given, the world and the log capture still exist.
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld app;
    Engine::SignalBus signals;
    Engine::Container container;
};

TEST_F(CommandsTest, AChainRunsFreshStepsInOrderWithTheSignalAfterTheOtherSubscribers) {
    BindSignalToCommand<Go>(container).To<Step<1>>().To<Slow>().To<Step<2>>().To<Step<2>>();
    Start();
    // Subscribes after the chain was bound and started, yet is journaled first, so the order does
    // not come from who subscribed earlier.
    bus().Subscribe<Go>([] { journal.emplace_back("subscriber"); });

    bus().Fire(Go{.round = 7});
    EXPECT_EQ(journal, (std::vector<std::string>{"subscriber", "step 1 of round 7", "slow begins"}))
        << "the steps that complete at once run inside the fire";
    app.Frames();
    EXPECT_EQ(journal, (std::vector<std::string>{"subscriber", "step 1 of round 7", "slow begins", "slow ends",
                                                 "step 2 of round 7", "step 2 of round 7"}));
}

TEST_F(CommandsTest, ALockedStepHoldsOnlyItsOwnFiringUntilItUnlocksAndLateUnlocksAreHarmless) {
    BindSignalToCommand<Go>(container).To<Gate>().To<Step<1>>();
    BindSignalToCommand<Go>(container);  // a statement without steps binds nothing
    Start();

    // Each firing gets its own gate: unlocks[0] belongs to round 1 and unlocks[1] to round 2.
    bus().Fire(Go{.round = 1});
    bus().Fire(Go{.round = 2});
    EXPECT_EQ(journal, (std::vector<std::string>{"gate", "gate"})) << "firings are not queued";
    app.Frames(3);
    EXPECT_EQ(journal.size(), 2U) << "no time limit";

    Gate::unlocks[1]();
    // Repeating an unlock must add nothing to the journal. Round 2 is released first, so its step
    // 1 comes before that of round 1.
    Gate::unlocks[1]();
    Gate::unlocks[0]();
    EXPECT_EQ(journal, (std::vector<std::string>{"gate", "gate", "step 1 of round 2", "step 1 of round 1"}));
}

/// Lock and Unlock inside the step, in both orders, or a Lock only after it ran.
template <int Pattern>
class Patterned final : public LockableCommand {
public:
    static inline std::function<void()> lockLater;

protected:
    void Run() override {
        if (Pattern == 0) {
            Lock();
            Unlock();
        } else if (Pattern == 1) {
            // An unlock that comes first cancels out the lock after it, so the step does not wait.
            Unlock();
            Lock();
        } else {
            lockLater = [this] { Lock(); };
        }
    }
};

TEST_F(CommandsTest, ALockableStepWaitsOnlyForALockWithinItsRunThatNoUnlockPreceded) {
    // Step 3 is reached without running a frame or calling an unlock from outside, which shows
    // that none of the three patterns held the chain.
    BindSignalToCommand<Go>(container).To<Patterned<0>>().To<Patterned<1>>().To<Patterned<2>>().To<Step<3>>();
    Start();
    bus().Fire<Go>();
    EXPECT_EQ(journal, std::vector<std::string>{"step 3 of round 0"});
}

TEST_F(CommandsTest, ACanceledStepEndsItsChainWithAWarningThatListsTheSkippedSteps) {
    BindSignalToCommand<Go>(container).To<Step<1>>().To<Canceling>().To<Step<2>>().To<Step<3>>();
    Start();
    bus().Fire<Go>();
    EXPECT_EQ(journal, std::vector<std::string>{"step 1 of round 0"});
    // Type names are logged in full, with the unnamed namespace spelled out. The list holds only
    // the steps after the canceled one, so Step<1>, which ran, is missing from it.
    const std::string prefix = "Kestrova::Vortane::Framework::(anonymous namespace)::";
    EXPECT_EQ(log.GetTexts(Level::Warning),
              std::vector<std::string>{"Command: " + prefix + "Canceling was canceled. Commands:\n" + prefix +
                                       "Step<2>\n" + prefix + "Step<3>\nwere skipped"});
}

TEST_F(CommandsTest, AThrowingStepStopsOnlyItsOwnChainWithTheSignalNamedAndTheErrorAfter) {
    // Two separate chains on one signal: the first fails at its first step and never reaches
    // Step<1>, while the second still runs Step<2>.
    BindSignalToCommand<Go>(container).To<Throwing>().To<Step<1>>();
    BindSignalToCommand<Go>(container).To<Step<2>>();
    Start();
    bus().Fire<Go>();
    EXPECT_EQ(journal, std::vector<std::string>{"step 2 of round 0"});
    const std::vector<std::string> errors = log.GetTexts(Level::Error);
    ASSERT_GE(errors.size(), 2U);
    EXPECT_EQ(errors[0],
              "Error occurred while processing command for signal: Kestrova::Vortane::Framework::(anonymous "
              "namespace)::Go. See next log for more details");
    EXPECT_EQ(errors[1], "The step broke.");
}

TEST_F(CommandsTest, ASignalWrapperRunsTheNextChainToItsFirstWaitBeforeItsOwnChainGoesOn) {
    BindSignalToCommand<Go>(container).To<SignalWrapper<Next>>().To<Step<1>>();
    BindSignalToCommand<Next>(container).To<Slow>().To<WaitFrameCommand>().To<Slow>();
    Start();
    // The wrapper fires Next, whose chain writes "slow begins" and suspends, and then Step<1>
    // runs. The first frame ends Slow and enters the frame wait; the second frame starts the
    // second Slow.
    bus().Fire<Go>();
    EXPECT_EQ(journal, (std::vector<std::string>{"slow begins", "step 1 of round 0"}));
    app.Frames();
    EXPECT_EQ(journal.back(), "slow ends");
    app.Frames();
    EXPECT_EQ(journal.back(), "slow begins") << "one frame later";
}

TEST_F(CommandsTest, DisposingTheContainerUnbindsItsChains) {
    BindSignalToCommand<Go>(container).To<Step<1>>();
    Start();
    EXPECT_EQ(signals.CountSubscribers<Go>(), 1U);
    container.Dispose();
    EXPECT_EQ(signals.CountSubscribers<Go>(), 0U);
}

class Panel final : public InjectableView<Panel> {
public:
    static void Describe(Engine::TypeBuilder<Panel>& type) { type.Base<InjectableView<Panel>>(); }
};

TEST_F(CommandsTest, TheLatestViewOfATypeAnswersInTheContainerAboveItsScene) {
    Start();
    // Scene containers are set up under the fixture's container, and the lookup below asks that
    // outer one.
    Engine::SceneContainers scenes(app.world, container);
    Panel* panels[2] = {};
    for (Panel*& panel : panels) {
        Engine::Scene& scene = app.world.BeginScene("Menu");
        // The panel is in its scene before the scene is activated. Both scenes share a name, so
        // only the order of activation tells the two views apart.
        panel = &app.world.Adopt(app.world.CreateTemplateObject("Panel"), scene, nullptr).AddComponent<Panel>();
        app.world.ActivateScene(scene);
    }
    EXPECT_EQ(&container.Resolve<Panel>(), panels[1]);
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
