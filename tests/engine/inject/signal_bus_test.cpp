/*
 * Checks how SignalBus delivers signals by type, tier and identifier, and how subscriptions end.
 * The fixture declares its signals first, because firing or subscribing to an undeclared one
 * throws. Subscribers write what they receive to a list, and the tests compare that whole list, so
 * a wrong order, a missing call and an extra call all show. Owners that subscribe their methods
 * are also destroyed or replaced, to see that their entries go with them.
 */
#include "engine/inject/signal_bus.h"

#include <optional>

#include <gtest/gtest.h>

#include "engine/inject/subscription_count.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace Engine {
namespace {

class ILevelEnd {
public:
    virtual ~ILevelEnd() = default;
    virtual int GetLevel() const = 0;
};

struct LevelStarted {
    // Also the level that Fire sends when it is given no signal, so a heard 1 can mark a signal
    // built by default.
    int level = 1;
};

// SetUp declares this type but not ILevelEnd, yet subscribing to ILevelEnd raises no error:
// declaring a signal covers the interfaces it lists.
struct LevelWon final : ILevelEnd {
    using Interfaces = SignalInterfaces<ILevelEnd>;
    int GetLevel() const override { return level; }
    int level = 4;
};

struct Undeclared {};

class SignalBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus.DeclareSignal<LevelStarted>();
        bus.DeclareSignal<LevelWon>();
    }

    /// A subscriber that notes its name and the level it heard.
    auto Note(std::string name) {
        return [this, name = std::move(name)](const LevelStarted& signal) {
            heard.push_back(Format("{0} {1}", name, signal.level));
        };
    }

    Testing::TestWorld app;
    SignalBus bus;
    std::vector<std::string> heard;
};

TEST_F(SignalBusTest, SubscribersRunInSubscriptionOrderAndChainsAfterThem) {
    // Subscribed first but heard fourth, since the tier outranks the order of subscription. Within
    // one tier that order holds.
    bus.Subscribe<LevelStarted>(Note("chain"), {.tier = SignalTier::Chains});
    bus.Subscribe<LevelStarted>(Note("first"));
    bus.Subscribe<LevelStarted>(Note("second"));
    bus.Subscribe<LevelStarted>(Note("second chain"), {.tier = SignalTier::Chains});
    bus.Subscribe<LevelStarted>(Note("third"));
    // Missing from the first list: a fire without an identifier does not reach a subscriber that
    // has one.
    bus.Subscribe<LevelStarted>(Note("tagged"), {.id = "tutorial"});
    bus.Fire(LevelStarted{3});
    EXPECT_EQ(heard, (std::vector<std::string>{"first 3", "second 3", "third 3", "chain 3", "second chain 3"}));

    heard.clear();
    bus.Fire<LevelStarted>("tutorial");
    EXPECT_EQ(heard, std::vector<std::string>{"tagged 1"}) << "a new default signal, for its identifier only";
}

TEST_F(SignalBusTest, SubscribersMayFireAgainAndUnsubscribeOthersWhileTheyRun) {
    // Captured by reference below, because it gets its real value only after the lambda that uses
    // it is subscribed.
    SignalSubscription later = SignalSubscription::None;
    bus.Subscribe<LevelStarted>([&](const LevelStarted& signal) {
        heard.push_back(Format("outer {0}", signal.level));
        // Only level 1 acts, which ends the recursion. The outer fire notes "outer 1", the inner
        // one "outer 2" and "later 2"; then later is removed, so the outer fire skips it when it
        // goes on. Removing it a second time does nothing.
        if (signal.level == 1) {
            bus.Fire(LevelStarted{2});
            bus.Unsubscribe(later);
            bus.Unsubscribe(later);
            bus.Subscribe<LevelStarted>(Note("added"));
        }
    });
    later = bus.Subscribe<LevelStarted>(Note("later"));
    bus.Fire<LevelStarted>();
    EXPECT_EQ(heard, (std::vector<std::string>{"outer 1", "outer 2", "later 2"}))
        << "the inner fire runs inside the outer one; who left is not called, who joined waits for the next";
}

class Listener final : public Component {
public:
    void OnStarted(const LevelStarted& signal) { levels.push_back(signal.level); }
    // Takes no signal, which a subscriber may do; its 0 is told apart from the levels that
    // OnStarted notes.
    void OnAny() { levels.push_back(0); }
    std::vector<int> levels;
};

/// The process's count of live subscriptions, which the run statistics read, falls as the bus lets each one go.
TEST_F(SignalBusTest, ComponentsUnsubscribeByMethodAndLeaveWhenDestroyed) {
    // The count covers the whole process, so the test compares against this starting value and not
    // against zero.
    const std::int64_t live = CountLiveSubscriptions();
    Object& object = CreateObject("Listener");
    Listener& listener = object.AddComponent<Listener>();
    bus.Subscribe<LevelStarted>(&listener, &Listener::OnStarted);
    bus.Subscribe<LevelStarted>(&listener, &Listener::OnAny);
    bus.Subscribe<LevelStarted>(&listener, &Listener::OnStarted, {.id = "bonus"});
    EXPECT_EQ(CountLiveSubscriptions(), live + 3);
    bus.Fire(LevelStarted{5});
    bus.Unsubscribe<LevelStarted>(&listener, &Listener::OnAny);
    bus.Unsubscribe<LevelStarted>(&listener, &Listener::OnAny);
    // Unsubscribing from an undeclared signal is ignored, unlike firing it or subscribing to it.
    bus.Unsubscribe<Undeclared>(&listener, &Listener::OnAny);
    bus.Fire(LevelStarted{6});
    EXPECT_EQ(listener.levels, (std::vector<int>{5, 0, 6}));
    // Subscribers under an identifier count too: what is left is OnStarted without one and
    // OnStarted under "bonus".
    EXPECT_EQ(bus.CountSubscribers<LevelStarted>(), 2U);
    EXPECT_EQ(CountLiveSubscriptions(), live + 2);

    Destroy(object);
    app.Frames();
    // Both fires come before the counts, so the test holds whether the bus drops a dead owner's
    // entries at its destruction or at the next fire.
    bus.Fire(LevelStarted{7});
    bus.Fire(LevelStarted{7}, "bonus");
    EXPECT_EQ(bus.CountSubscribers<LevelStarted>(), 0U);
    EXPECT_EQ(CountLiveSubscriptions(), live);
}

TEST_F(SignalBusTest, UnsubscribingTakesTheOwnersOwnSubscriptionNotOneOfAGoneOwnerAtItsAddress) {
    struct Hearer final : Referable {
        void OnStarted(const LevelStarted& signal) { levels.push_back(signal.level); }
        std::vector<int> levels;
    };
    // Built again in the same storage, the second owner has the first one's address.
    std::optional<Hearer> owner;
    bus.Subscribe<LevelStarted>(&owner.emplace(), &Hearer::OnStarted);
    owner.reset();
    Hearer& successor = owner.emplace();
    bus.Subscribe<LevelStarted>(&successor, &Hearer::OnStarted);
    // Two entries now share one address and one method. Matching by address alone could remove the
    // dead owner's entry and leave the successor's, which would then hear level 2.
    bus.Unsubscribe<LevelStarted>(&successor, &Hearer::OnStarted);
    bus.Fire(LevelStarted{2});
    EXPECT_TRUE(successor.levels.empty());
    EXPECT_EQ(bus.CountSubscribers<LevelStarted>(), 0U);
}

TEST_F(SignalBusTest, AnErrorInOneSubscriberIsReportedAndTheOthersStillRun) {
    const Testing::LogCapture log;
    std::exception_ptr reported;
    // The hook refers to a local variable, so the previous hook has to be back in place before
    // this test returns.
    const auto previous = Log::SetUnhandledErrorHook([&reported](std::exception_ptr error) { reported = error; });
    bus.Subscribe<LevelStarted>([](const LevelStarted&) { throw Error("the first one failed"); });
    bus.Subscribe<LevelStarted>(Note("second"));
    bus.Fire<LevelStarted>();
    Log::SetUnhandledErrorHook(previous);
    EXPECT_EQ(heard, std::vector<std::string>{"second 1"});
    EXPECT_TRUE(reported);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "the first one failed"));
}

TEST_F(SignalBusTest, AnUndeclaredSignalIsAnErrorThatNamesIt) {
    // The placeholder takes the action of each fault, and the comparison is exact, so the type's
    // name and the advice are part of what is tested.
    const std::string message =
        "The signal Undeclared was never declared, so nobody can {0} it: declare it in an installer with "
        "DeclareSignal.";
    const std::pair<std::string_view, std::function<void()>> faults[] = {
        {"fire", [this] { bus.Fire<Undeclared>(); }},
        {"subscribe to", [this] { bus.Subscribe<Undeclared>([] {}); }},
    };
    for (const auto& [action, fault] : faults) {
        try {
            fault();
            ADD_FAILURE() << action;
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), Format(message, action));
        }
    }
    bus.DeclareSignal<Undeclared>();
    // Declaring a signal twice is allowed and changes nothing.
    bus.DeclareSignal<Undeclared>();
    EXPECT_NO_THROW(bus.Fire<Undeclared>());
}

TEST_F(SignalBusTest, FiringWithInterfacesReachesTheirSubscribersTooTierByTier) {
    bus.Subscribe<ILevelEnd>([this](const ILevelEnd& end) { heard.push_back(Format("end {0}", end.GetLevel())); });
    bus.Subscribe<LevelWon>([this] { heard.emplace_back("won"); }, {.tier = SignalTier::Chains});
    bus.Subscribe<ILevelEnd>([this] { heard.emplace_back("end chain"); }, {.tier = SignalTier::Chains});
    bus.Subscribe<LevelWon>([this](const LevelWon& won) { heard.push_back(Format("won {0}", won.level)); });
    // Tiers outrank types, and within a tier the signal's own subscribers come before its
    // interfaces'. So "won 4" precedes "end 4" although the latter subscribed first, and both
    // chains follow.
    bus.FireWithInterfaces<LevelWon>();
    EXPECT_EQ(heard, (std::vector<std::string>{"won 4", "end 4", "won", "end chain"}));

    heard.clear();
    bus.Fire(LevelWon{});
    EXPECT_EQ(heard, (std::vector<std::string>{"won 4", "won"})) << "a plain fire reaches the signal's own only";
}

}  // namespace
}  // namespace Engine
