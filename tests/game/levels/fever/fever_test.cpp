/*
 * Drives a fever meter by firing enemy deaths on a signal bus, and checks its count, its bar and
 * its two events. Open() sets the saved count, joins the meter to the fixture's data,
 * configuration and bus, and runs one frame; Kill() fires the deaths and gives the bar time to
 * settle. The saved count is kept in the fixture, which outlives each meter, so it can be read
 * after the meter is destroyed.
 */
#include "game/levels/fever/fever.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/inject/signal_bus.h"
#include "engine/scene/object.h"
#include "engine/tween/tweens.h"
#include "game/common/game_signals.h"
#include "support/test_world.h"
#include "toolkit/progress/progress_bar.h"

namespace Kestrova::Vortane::Game {
namespace {

class TestBar final : public Toolkit::ProgressBar {
public:
    static void Describe(Engine::TypeBuilder<TestBar>& type) { type.Base<Toolkit::ProgressBar>(); }

    // Starts outside the range from 0 to 1, so a bar that was never updated cannot pass for an
    // empty one.
    float shown = -1.0F;

protected:
    void UpdateView(float normalizedViewValue) override { shown = normalizedViewValue; }
};

class TestFeverData final : public IFeverDataProvider {
public:
    int GetCurrentFeverFulfill() const override { return value; }
    void SetCurrentFeverFulfill(int count) override { value = count; }

    int value = 0;
};

/// A meter in a world of its own, with its events written down as they fire.
class Fever : public ::testing::Test {
protected:
    Fever() {
        tweens.Attach(test.loop);
        // Declared before a meter is opened on the bus or a test fires the signal.
        bus.DeclareSignal<EnemyDied>();
    }

    /// A meter for `target` kills (none: no configuration) that starts with `saved` kills.
    FeverView& Open(std::optional<int> target, int saved) {
        // Set before the meter's first frame, so that the meter can start from it.
        data.value = saved;
        if (target) {
            config.GeneralConfig.FulfillKillsAmount = *target;
        }
        Engine::Object& object = test.world.CreateObject("Fever");
        bar = &object.AddComponent<TestBar>();
        bar->initialViewValue = 0.0F;
        bar->progressDuration = 0.1F;
        FeverView& view = object.AddComponent<FeverView>();
        view.FeverDataProvider.Set(&data);
        // Null stands for no configuration, so an amount left in `config` by an earlier case does
        // not reach the meter.
        view.FeverConfigProvider.Set(target ? &config : nullptr);
        view.SignalBus.Set(&bus);
        view.progressBar = Engine::Ref<Toolkit::ProgressBar>(bar);
        // The listeners are added before the frame below, because the meter reports its first
        // state as it starts: each expected list begins with that event.
        view.onFulfilled.AddListener([this] { events.emplace_back("fulfilled"); });
        view.onDeFulfilled.AddListener([this] { events.emplace_back("not fulfilled"); });
        test.Frames(1);
        return view;
    }

    void Kill(int count) {
        for (int i = 0; i < count; ++i) {
            bus.Fire<EnemyDied>();
        }
        // Three times the bar's duration of 0.1, so the bar has reached its value when it is
        // checked.
        test.RunFor(0.3);
    }

    Engine::Testing::TestWorld test;
    Engine::Tweens tweens{test.GetClock()};
    Engine::SignalBus bus;
    TestFeverData data;
    FeverConfigProvider config;
    TestBar* bar = nullptr;
    std::vector<std::string> events;
};

TEST_F(Fever, KillsFillTheMeterOnceUpToTheTargetAndItStaysFull) {
    // With target 7, 6 saved and 3 kills stop at 7 and report fulfilment once. With target 3, 9
    // saved are cut to 3 and the meter opens full. With no configuration, 6 saved and 1 kill fill
    // it, so the target is then 7.
    const struct {
        std::optional<int> target;
        int saved;
        int kills;
        std::vector<std::string> events;
        int count;
    } cases[] = {
        {7, 6, 3, {"not fulfilled", "fulfilled"}, 7},
        {7, 2, 2, {"not fulfilled"}, 4},
        {1, 0, 2, {"not fulfilled", "fulfilled"}, 1},
        {3, 9, 2, {"fulfilled"}, 3},
        {std::nullopt, 6, 1, {"not fulfilled", "fulfilled"}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "target " << c.target.value_or(-1) << ", saved " << c.saved);
        // The fixture is shared by the cases, so the events of the one before are dropped first.
        events.clear();
        FeverView& view = Open(c.target, c.saved);
        Kill(c.kills);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(view.GetCurrentTargetsAmount(), c.count);
        // The bar shows the share of the target: 4 of 7 in the second case.
        EXPECT_FLOAT_EQ(bar->shown, static_cast<float>(c.count) / static_cast<float>(view.GetTarget()));
        // Destroyed at once, so that this meter is gone before the next case fires on the same
        // bus.
        test.world.DestroyImmediate(view.GetObject());
        EXPECT_EQ(data.value, c.count) << "the meter leaves its count behind";
    }
}

TEST_F(Fever, ResetEmptiesTheMeterAndTheNextKillsFillItAgain) {
    // Two saved of two open the meter full, which is the first "fulfilled"; Reset() then gives
    // "not fulfilled", and the two kills the last "fulfilled".
    FeverView& view = Open(2, 2);
    view.Reset();
    test.RunFor(0.3);
    EXPECT_EQ(view.GetCurrentTargetsAmount(), 0);
    EXPECT_FLOAT_EQ(bar->shown, 0.0F);
    Kill(2);
    EXPECT_EQ(events, (std::vector<std::string>{"fulfilled", "not fulfilled", "fulfilled"}));
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
