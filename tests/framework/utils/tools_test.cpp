/*
 * Exercises loosely related helpers: random values and picks, fades and punches, a hit test over
 * interface objects, and a component that logs and forwards the application's pause, focus and
 * quit. The random tests use fixed seeds, so a run repeats exactly. The animation tests share a
 * fixture whose tweens hang on the loop of a test world, and they move time on by running that
 * loop. The last two tests build their own world or application.
 */
#include "framework/utils/tools.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils/coroutine_provider.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Framework {
namespace {

using Engine::Log::Level;

TEST(Randomize, StaysWithinHalfTheAmountEitherWayWithTheAmountKeptBetweenNoneAndAll) {
    struct Case {
        float amount;
        float lowest;
        float highest;
    };
    // The amount is a full width around 10: 0.5 gives 10 ± 2.5, so 7.5 to 12.5. An amount of 3 is
    // held to 1 and gives 10 ± 5, and -1 is held to 0, which leaves exactly 10.
    for (const Case& each : {Case{0.5F, 7.5F, 12.5F}, Case{3.0F, 5.0F, 15.0F}, Case{-1.0F, 10.0F, 10.0F}}) {
        Engine::Random random(7);
        float low = 100.0F;
        float high = -100.0F;
        for (int i = 0; i < 2000; ++i) {
            const float value = Randomize(10.0F, each.amount, random);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        EXPECT_GE(low, each.lowest - 1e-4F) << "amount " << each.amount;
        EXPECT_LE(high, each.highest + 1e-4F) << "amount " << each.amount;
        // The bounds above would also pass for a range that is too narrow, so the ends must be
        // nearly reached. With 2000 draws over a width of at most 10, the mean gap is 0.005, well
        // under the 0.05 allowed.
        EXPECT_NEAR(low, each.lowest, 0.05F) << "amount " << each.amount << " reaches its bottom";
        EXPECT_NEAR(high, each.highest, 0.05F) << "amount " << each.amount << " reaches its top";
    }
}

TEST(RandomElement, PicksEveryElementAndRefusesAnEmptyList) {
    Engine::Random random(3);
    const std::vector<int> list{1, 2, 3, 4};
    std::set<int> seen;
    // With four elements, 200 even draws miss one with a chance of about 4 * 0.75^200, which is
    // practically zero.
    for (int i = 0; i < 200; ++i) {
        seen.insert(RandomElement(list, random));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    try {
        (void)RandomElement(std::vector<int>{}, random);
        ADD_FAILURE() << "an empty list has no element";
    } catch (const Engine::Error& error) {
        EXPECT_STREQ(error.what(), "The source sequence is empty.");
    }
}

class AnimationTest : public testing::Test {
protected:
    // The tweens must be attached to the loop, or running frames would not move the fades and
    // punches.
    AnimationTest() { tweens.Attach(app.loop); }

    Engine::Testing::TestWorld app;
    // Declared after app because it is built from app's clock; members are constructed in the
    // order of declaration.
    Engine::Tweens tweens{app.GetClock()};
};

TEST_F(AnimationTest, FadesShowAnInactiveGroupFromTransparentAndHideItAtTheEndUnlessTheCallerSaysOtherwise) {
    Engine::Object& window = app.world.CreateObject("Window");
    auto& group = window.AddComponent<Engine::CanvasGroup>();
    // FadeIn has to activate the object itself, and it must set alpha to 0 at once: both are
    // checked before a frame runs.
    window.SetActive(false);
    FadeIn(group, 0.5F);
    EXPECT_TRUE(window.IsActiveSelf());
    EXPECT_EQ(group.alpha, 0.0F);
    // Runs 0.1 s past the fade's 0.5 s, so the end value and the completion are both in.
    app.RunFor(0.6);
    EXPECT_EQ(group.alpha, 1.0F);

    FadeOut(group, 0.5F);
    app.RunFor(0.6);
    EXPECT_EQ(group.alpha, 0.0F);
    EXPECT_FALSE(window.IsActiveSelf());

    // The fade before left the window inactive and transparent, so both are put back for the last
    // case to start from a visible group.
    window.SetActive(true);
    group.alpha = 1.0F;
    bool done = false;
    FadeOut(group, 0.5F).OnComplete([&done] { done = true; });
    app.RunFor(0.6);
    EXPECT_TRUE(done);
    EXPECT_TRUE(window.IsActiveSelf()) << "the caller's completion takes the place of the hiding";
}

TEST_F(AnimationTest, ASecondPunchStartsOverFromTheStartScale) {
    Engine::Transform& icon = app.world.CreateObject("Icon").GetTransform();
    Punch(icon, 1.0F, 0.5F, 0.4F);
    app.Frames(8);
    // Makes sure the first punch is well under way. From a scale still near 1, the check for the
    // reset below would prove nothing.
    ASSERT_GT(icon.GetLocalScale().x, 1.1F);
    Punch(icon, 1.0F, 0.5F, 0.4F);
    EXPECT_EQ(icon.GetLocalScale(), Engine::Vector3(1.0F)) << "the first punch is stopped where it stood";
    float highest = 0.0F;
    for (int frame = 0; frame < 40; ++frame) {
        app.Frames();
        highest = std::max(highest, icon.GetLocalScale().x);
    }
    // The ceiling is the start scale 1 plus the 0.5 given to Punch. Had the second punch started
    // from the enlarged scale, the peak would pass 1.5.
    EXPECT_LE(highest, 1.5F + 1e-3F) << "the punches do not add up";
    EXPECT_EQ(icon.GetLocalScale(), Engine::Vector3(1.0F));
}

/// Marks the objects whose components a hit test asks for.
class Marker final : public Engine::Component {};

TEST(GetComponentsInUi, GivesTheAskedComponentsOfWhatIsUnderThePointTopmostFirst) {
    Engine::Testing::TestWorld app;
    Engine::Interface ui;
    Engine::Object& canvas = app.world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    // Anchors and pivot at zero put each square on the same corner of its parent, so the three
    // nested squares cover the same area from 0 to 400. The point (100, 100) hits all of them and
    // (900, 900) none.
    auto square = [&app](std::string name, Engine::Object& parent) -> Engine::Object& {
        Engine::Object& object = app.world.CreateObject(std::move(name), &parent);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(Engine::Vector2(400));
        object.AddComponent<Engine::Graphic>();
        return object;
    };
    Engine::Object& panel = square("Panel", canvas);
    Engine::Object& frame = square("Frame", panel);
    Engine::Object& button = square("Button", frame);
    auto& panelMark = panel.AddComponent<Marker>();
    auto& buttonMark = button.AddComponent<Marker>();

    // The button is the deepest child and is drawn last, so its marker comes first. The frame
    // between is hit too but adds no entry, not even a null one.
    EXPECT_EQ(GetComponentsInUi<Marker>(ui, {100, 100}), (std::vector<Marker*>{&buttonMark, &panelMark}))
        << "the frame has no marker";
    EXPECT_TRUE(GetComponentsInUi<Marker>(ui, {900, 900}).empty());
}

TEST(ApplicationEventsTracker, LogsEachEventOfTheApplicationAndPassesItOn) {
    const Engine::Testing::LogCapture log;
    // Declared before the application, so it is destroyed after it and the files outlast their
    // user.
    const Engine::Testing::TemporaryFolder folder;
    Engine::WriteFile(folder / "content" / "scene.json", "{}");
    Engine::Application application({.contentFolder = folder / "content", .dataFolder = folder / "data", .seed = 1});
    auto& tracker = Engine::CreateObject("Events").AddComponent<ApplicationEventsTracker>();
    std::vector<std::string> heard;
    tracker.ApplicationPause.Add(&heard, [&heard](bool paused) { heard.push_back(paused ? "paused" : "resumed"); });
    tracker.ApplicationFocus.Add(&heard, [&heard](bool focused) { heard.push_back(focused ? "focus" : "no focus"); });
    tracker.ApplicationQuitting.Add(&heard, [&heard] { heard.emplace_back("quitting"); });

    application.SetPaused(true);
    application.SetFocused(false);
    application.Quit();
    EXPECT_EQ(heard, (std::vector<std::string>{"paused", "no focus", "quitting"}));
    const std::vector<std::string> infos = log.GetTexts(Level::Log);
    // Each line is sought anywhere in the log, so other messages do no harm. The order of the
    // events is checked through heard alone.
    for (const std::string line :
         {"Application paused <color=blue>True</color>", "Application has focus False", "Application quitting"}) {
        EXPECT_NE(std::ranges::find(infos, line), infos.end()) << line;
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
