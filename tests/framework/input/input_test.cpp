/*
 * Drives a headless application with queued pointer and key events and checks what the input
 * provider, the joystick, its view and the debug hot keys make of them. Build starts the
 * application and subscribes to the provider, whose events land in two lists: names in heard, drag
 * data in drags. Pointer runs one frame per event on a virtual clock, so drag times are exact
 * multiples of a frame. Key just queues, and the test runs the frame itself. A test that needs a
 * second application resets the first and calls Build again.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "framework/input/hot_keys.h"
#include "framework/input/input_installer.h"
#include "framework/input/input_provider.h"
#include "framework/input/joystick.h"
#include "framework/utils/utils_installer.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

using Engine::Vector2;
using Kind = Engine::PointerEvent::Kind;

void AddTypes(Engine::TypeRegistry& registry) {
    AddUtilsTypes(registry);
    AddInputTypes(registry);
}

/// A headless application with the input module, whose pointer events take the player's path, and a record of
/// what the pointer service raised.
class PointerTest : public testing::Test {
protected:
    // Must run before the other helpers, which use the application it makes. It does not clear
    // heard or drags, so records carry over when a test builds twice.
    void Build(Engine::Identity identity = Engine::Identity::Player()) {
        // The game's own actions, as it ships them.
        std::filesystem::create_directories(folder / "content");
        // A second Build in the same test finds the file already there, and without
        // overwrite_existing the copy would throw.
        std::filesystem::copy_file(std::filesystem::path(VORTANE_CONTENT_SOURCE) / "InputActions.json",
                                   folder / "content" / "InputActions.json",
                                   std::filesystem::copy_options::overwrite_existing);
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .identity = identity,
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = AddTypes,
        });
        Engine::Container& container = application->GetContainer();
        // Both installers bind into the container before Start, and the handlers are added after
        // it, once the provider can be resolved.
        UtilsInstaller().Install(container);
        InputInstaller().Install(container);
        container.Start();
        IInputProvider& input = Input();
        const auto note = [this](std::string name) {
            return [this, name](Vector2 at) { heard.push_back(name + " " + Engine::ToText(at)); };
        };
        input.OnTap.Add(this, note("tap"));
        input.OnPointerDown.Add(this, note("down"));
        input.OnPointerMove.Add(this, note("move"));
        input.OnPointerUp.Add(this, note("up"));
        const auto keep = [this](std::string name) {
            // Drag events go into both lists. The DragInfo is copied, so later events cannot
            // change what an earlier entry recorded.
            return [this, name](const DragInfo& drag) {
                heard.push_back(name);
                drags.push_back(drag);
            };
        };
        input.OnDragStart.Add(this, keep("drag start"));
        input.OnDrag.Add(this, keep("drag"));
        input.OnDragEnd.Add(this, keep("drag end"));
    }

    IInputProvider& Input() { return application->GetContainer().Resolve<IInputProvider>(); }

    /// Queues the event and runs the frame that applies it.
    void Pointer(Kind kind, Vector2 at) {
        application->GetInput().Queue(Engine::PointerEvent{.kind = kind, .position = at});
        application->RunFrame();
    }
    // Runs no frame, so several keys can go down within the same one.
    void Key(Engine::Key key, bool down) { application->GetInput().Queue(Engine::KeyEvent{.key = key, .down = down}); }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    // Declared after the folder, so it is destroyed first, while its content and data folders
    // still exist.
    std::unique_ptr<Engine::Application> application;
    std::vector<std::string> heard;
    std::vector<DragInfo> drags;
};

// One step of the virtual clock, in seconds, against which drag times are measured.
constexpr float frame = 1.0F / 60.0F;

TEST_F(PointerTest, AQuickTouchIsAPressAReleaseAndATapAndItsDragTookOneFrame) {
    Build();
    // Puts the pointer where the press will come. Clearing the record then leaves just the events
    // of the touch.
    Pointer(Kind::Move, {100, 200});
    heard.clear();
    Pointer(Kind::Down, {100, 200});
    Pointer(Kind::Up, {100, 200});
    // The tap comes with the release, first.
    EXPECT_EQ(heard, (std::vector<std::string>{"down (100.0, 200.0)", "drag start", "tap (100.0, 200.0)",
                                               "up (100.0, 200.0)", "drag end"}));
    // A start and an end with no drag between them, because the pointer did not move while it was
    // down.
    ASSERT_EQ(drags.size(), 2U);
    EXPECT_EQ(drags[0].GetCurrentPosition(), Vector2(100, 200));
    EXPECT_EQ(drags[0].GetPreviousPosition(), Vector2(100, 200));
    const DragInfo& end = drags[1];
    EXPECT_EQ(end.GetPreviousPosition(), end.GetStartPosition());
    EXPECT_FLOAT_EQ(end.GetLength(), 0.0F);
    EXPECT_FLOAT_EQ(end.GetDragTime(), frame) << "counted from the frame of the press";
}

TEST_F(PointerTest, ADragAddsUpItsPathAndTimeAndTheNextStartsFromZero) {
    Build();
    Pointer(Kind::Move, {100, 100});
    Pointer(Kind::Move, {110, 100});
    heard.clear();
    EXPECT_EQ(drags.size(), 0U) << "moves without a press are only moves";
    Pointer(Kind::Down, {110, 100});
    Pointer(Kind::Move, {110, 130});
    Pointer(Kind::Move, {150, 160});
    Pointer(Kind::Up, {150, 160});
    EXPECT_EQ(heard, (std::vector<std::string>{"down (110.0, 100.0)", "drag start", "move (110.0, 130.0)", "drag",
                                               "move (150.0, 160.0)", "drag", "up (150.0, 160.0)", "drag end"}));
    // The four entries are the start, two moves and the end, so index 2 is the move from (110,
    // 130) to (150, 160).
    const DragInfo& last = drags[2];
    EXPECT_EQ(last.GetPreviousPosition(), Vector2(110, 130));
    EXPECT_EQ(last.GetDelta(), Vector2(40, 30));
    EXPECT_EQ(last.GetOverallDelta(), Vector2(40, 60));
    // The length follows the path: 30 up, then 50 for the step of (40, 30), makes 80. The straight
    // line from the press would be about 72.
    EXPECT_FLOAT_EQ(last.GetLength(), 80.0F);
    EXPECT_FLOAT_EQ(drags[3].GetLength(), 80.0F) << "the release did not move";
    EXPECT_FLOAT_EQ(drags[3].GetDragTime(), 3 * frame);
    // The limit acts as a speed: 80 units in 3/60 s is 1600 per second, which lies between the two
    // limits tried.
    EXPECT_TRUE(IsSwipe(drags[3], 1000.0F));
    EXPECT_FALSE(IsSwipe(drags[3], 2000.0F));

    drags.clear();
    // Frames go on running while game time stands still, so the next drag has a length of 1 and a
    // time of 0.
    application->GetScheduler().GetClock().SetTimeScale(0.0F);
    Pointer(Kind::Down, {150, 160});
    Pointer(Kind::Move, {151, 160});
    Pointer(Kind::Up, {151, 160});
    EXPECT_FLOAT_EQ(drags.back().GetDragTime(), 0.0F) << "game time stood still and the count began anew";
    // One unit in no time beats even a huge limit. The drag's first entry has no length and fails
    // even a limit of zero.
    EXPECT_TRUE(IsSwipe(drags.back(), 1e9F));
    EXPECT_FALSE(IsSwipe(drags.front(), 0.0F)) << "no length is no swipe";
}

TEST_F(PointerTest, DisablingEndsAPressWithItsReleaseAndSilencesTheRest) {
    Build();
    Pointer(Kind::Down, {10, 10});
    Pointer(Kind::Move, {30, 10});
    heard.clear();
    Input().Disable();
    // The pointer is still down when input is disabled. By the end of this frame the release has
    // been raised at the last position, (30, 10), so whoever listens sees the press closed.
    application->RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"up (30.0, 10.0)", "drag end"}));
    Pointer(Kind::Move, {50, 10});
    Pointer(Kind::Up, {50, 10});
    // Still the two entries from the forced release: neither the move nor the real release is
    // heard while input is disabled.
    EXPECT_EQ(heard.size(), 2U);
    Input().Enable();
    Pointer(Kind::Down, {50, 10});
    EXPECT_EQ(heard.back(), "drag start");
}

TEST(DragInfo, AnglesAreSignedCounterClockwiseAndItPrintsItsVectors) {
    // The arguments run backwards in time: current, previous, start. Seen from the origin these
    // lie at 90, 45 and 0 degrees, which gives 90 overall and 45 for the last step.
    const DragInfo drag(Vector2(0, 10), Vector2(10, 10), Vector2(10, 0));
    EXPECT_FLOAT_EQ(drag.GetOverallRotation({0, 0}), 90.0F);
    EXPECT_FLOAT_EQ(drag.GetDeltaRotation({0, 0}), 45.0F);
    EXPECT_FLOAT_EQ(DragInfo(Vector2(10, 0), Vector2(0, 10), Vector2(0, 10)).GetOverallRotation({0, 0}), -90.0F);
    // Seen from the start itself, the start has no direction, and the angle comes out as zero.
    EXPECT_FLOAT_EQ(drag.GetOverallRotation(drag.GetStartPosition()), 0.0F);
    EXPECT_EQ(drag.ToString(),
              "(DragInfo) start position: (10.0, 0.0), previous position: (10.0, 10.0), current position: (0.0, "
              "10.0), delta: (-10.0, 0.0), overall delta: (-10.0, 10.0)");
}

TEST_F(PointerTest, TheJoystickStaysWithinItsRimAndIsStillInsideItsDeadZone) {
    Build();
    Joystick& joystick = application->GetContainer().Resolve<Joystick>();
    joystick.SetSize(100.0F);
    joystick.SetThreshold(10.0F);
    std::vector<Vector2> sticks;
    int ends = 0;
    joystick.OnDrag.Add(this, [&sticks](Vector2 stick) { sticks.push_back(stick); });
    joystick.OnEnd.Add(this, [&ends] { ++ends; });

    Pointer(Kind::Down, {200, 200});
    Pointer(Kind::Move, {205, 205});
    Pointer(Kind::Move, {250, 200});
    Pointer(Kind::Move, {200, 500});
    // The offset (5, 5) is about 7 long, under the threshold of 10, and is still reported, as
    // zero. An offset of 50 over the size of 100 gives 0.5, with the threshold not subtracted. An
    // offset of 300 is cut to 1. The press itself reports nothing.
    EXPECT_EQ(sticks, (std::vector<Vector2>{{0, 0}, {0.5F, 0}, {0, 1}}));
    EXPECT_EQ(joystick.GetPosition(), Vector2(200, 300)) << "on the rim toward the pointer";

    // Disabled in the middle of a hold, so the end has to come from here. The release that follows
    // must not raise a second one.
    joystick.Disable();
    Pointer(Kind::Up, {200, 500});
    EXPECT_EQ(ends, 1) << "ended by Disable, and deaf since";

    joystick.Enable();
    joystick.Enable();
    Pointer(Kind::Down, {0, 0});
    Pointer(Kind::Move, {50, 0});
    // Three entries from before, plus two for the single move, since both calls to Enable took
    // effect. Calls to Enable therefore need to be paired with Disable.
    EXPECT_EQ(sticks.size(), 5U) << "listening twice hears each step twice";
}

TEST_F(PointerTest, TheJoysticksViewShowsWhileTheStickIsHeldAndFadesAfterwardsUnlessItIsHidden) {
    for (const bool visible : {true, false}) {
        // Format reads doubled braces as literal ones, so the scene's JSON doubles them all and
        // {0} alone is filled in. The second pass overwrites the file with the view hidden.
        Engine::WriteFile(folder / "content" / "Scenes" / "Stick.json",
                          Engine::Format(R"({{"roots": [{{"name": "Hud", "components": [{{"type": "Canvas"}}],
            "children": [
              {{"name": "View", "components": [{{"type": "RectTransform"}}, {{"type": "JoystickView", "size": 100,
                "threshold": 5, "isVisible": {0}, "originMarker": "#origin", "span": "#span",
                "images": ["#origin", "#span"]}}]}},
              {{"name": "Origin", "id": "origin", "components": [{{"type": "RectTransform", "sizeDelta": [60, 60]}},
                {{"type": "Image"}}]}},
              {{"name": "Span", "id": "span", "components": [{{"type": "RectTransform", "sizeDelta": [20, 40]}},
                {{"type": "Image"}}]}}]}}]}})",
                                         visible ? "true" : "false"));
        Build();
        const Engine::SceneLoading loading = application->GetSceneLoader().LoadScene("Stick");
        // Loading advances with the frames, so they must be run until it is done.
        while (!loading.IsDone()) {
            application->RunFrame();
        }
        Engine::Scene& scene = *loading.GetTask().GetResult();
        auto* span = scene.GetRoot(0).FindChild("Span")->GetComponent<Engine::Image>();
        application->RunFrame();
        EXPECT_FLOAT_EQ(span->color.a, 0.0F);

        Pointer(Kind::Down, {300, 300});
        Pointer(Kind::Move, {300, 340});
        application->RunFrame();
        EXPECT_FLOAT_EQ(span->color.a, visible ? 1.0F : 0.0F);
        EXPECT_FLOAT_EQ(span->GetTransform().GetLocalScale().x, visible ? 4.0F : 1.0F) << "four times 40 over 40";
        // Holds in both passes: even a hidden view hands its size to the joystick.
        EXPECT_EQ(application->GetContainer().Resolve<Joystick>().GetSize(), 100.0F);

        Pointer(Kind::Up, {300, 340});
        // Fifteen frames are 0.25 s, a little longer than the fade.
        for (int i = 0; i < 15; ++i) {
            application->RunFrame();
        }
        EXPECT_FLOAT_EQ(span->color.a, 0.0F) << "faded within 0.2 s";
        EXPECT_FLOAT_EQ(span->GetTransform().GetLocalScale().x, 1.0F);
        // Assigning a new application in Build would construct it before the old one is destroyed.
        // The reset keeps the two from overlapping.
        application.reset();
    }
}

/// Counts its firings: Alt, Ctrl and F5.
class Reload final : public KeyboardAction {
public:
    static void Describe(Engine::TypeBuilder<Reload>& type) { type.Inject(&Reload::joystick); }

    bool IsInjected() const { return joystick.Get() != nullptr; }
    int fired = 0;

protected:
    Engine::Key GetKey() const override { return Engine::Key::F5; }
    std::function<void()> GetAction() const override {
        // GetAction is const, so counting needs the cast, which is well defined because the test
        // creates the object as non-const. The action holds a bare pointer, so the Reload must
        // outlive its use.
        return [this] { ++const_cast<Reload*>(this)->fired; };
    }

private:
    Engine::Injected<Joystick> joystick;
};

TEST_F(PointerTest, HotKeysFireOnlyInTheDevelopersBuildAndOnlyWhenTheKeyGoesDownLast) {
    for (const Engine::Identity identity : {Engine::Identity::Player(), Engine::Identity::Developer()}) {
        Build(identity);
        auto reload = std::make_shared<Reload>();
        application->GetContainer().Resolve<IHotKeyDebug>().RegisterAction(reload);
        EXPECT_TRUE(reload->IsInjected()) << "at once, whether or not it ever fires";

        Key(Engine::Key::F5, true);
        application->RunFrame();
        // A left and a right modifier together, so the two need not be from the same side.
        Key(Engine::Key::LeftAlt, true);
        Key(Engine::Key::RightCtrl, true);
        application->RunFrame();
        EXPECT_EQ(reload->fired, 0) << "the key went down before Alt and Ctrl";
        Key(Engine::Key::F5, false);
        application->RunFrame();
        // Alt and Ctrl are still held from before, so this press completes the combination. The
        // additional frame after it shows that holding the keys does not fire again.
        Key(Engine::Key::F5, true);
        application->RunFrame();
        application->RunFrame();
        EXPECT_EQ(reload->fired, identity.IsDebug() ? 1 : 0);
        application.reset();
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
