/*
 * Plays fades on a scene in a headless application and checks the iris, alpha, camera masks,
 * physics and callbacks at moments just before and just after each step is due. The fixture writes
 * the scene, ties a signal to a chain of fade commands and loads the scene. Tests then ask for
 * fades and move time on with RunFor, because nothing advances between its frames. Callbacks are
 * counted in the fixture or noted by name, and the chain leaves its marks in a list at file scope.
 */
#include "game/ui/fader.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/commands/signal_commands.h"
#include "game/ui/ui_types.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

// Mark is bound by type, so no test holds an instance to ask; the commands write here instead, and
// the fixture empties the list before each test.
std::vector<std::string> marks;

struct Switching {};

/// Notes that the chain reached it.
template <int N>
class Mark final : public Framework::Command {
public:
    // Completes at once, so a mark appears when the command before it lets the chain go on.
    Engine::Task<> Execute() override {
        marks.push_back(Engine::Format("step {0}", N));
        return Engine::CompletedTask();
    }
};

/// A scene with a fader over a camera and a falling ball, in a headless application on the virtual clock. The fader
/// covers in 0.5 s, shows its emblem in 0.8 s more, and uncovers no sooner than a second after it began to cover:
/// the emblem shrinks away in 0.2 s, then the iris opens in 0.5 s, fading out over its last 0.3 s.
class FaderTest : public testing::Test {
protected:
    FaderTest() {
        marks.clear();
        // The mask value 5 lets the tests recognise the camera's own mask when it is given back
        // after blanking, and the ball's height shows whether physics is running.
        Write("Scenes/Fade.json", R"({"roots": [
          {"name": "Camera", "components": [{"type": "Camera", "cullingMask": 5}]},
          {"name": "Ball", "position": [0, 10, 0], "components": [{"type": "SphereCollider", "radius": 0.5},
            {"type": "Rigidbody", "mass": 1}]},
          {"name": "Fader", "id": "fader", "components": [{"type": "Canvas"}, {"type": "CanvasGroup"},
            {"type": "Fader", "mask": "#iris", "canvasGroup": "#fader", "innerAnimationRoot": "#inner",
             "innerAnimationTarget": "#emblem", "fadeInTime": 0.5, "fadeInRectPos": [0, 0], "alphaInTime": 0.2,
             "fadeOutTime": 0.5, "fadeOutScaleTime": 0.2, "fadeOutRectPos": [0, -200], "alphaOutTime": 0.3,
             "minTimeBetweenFadeInAndOut": 1}],
           "children": [
             {"name": "Iris", "id": "iris", "components": [{"type": "RectTransform", "sizeDelta": [42000, 42000]},
               {"type": "Image"}, {"type": "ImageMask", "inverted": true}]},
             {"name": "Inner", "id": "inner", "components": [{"type": "RectTransform"}],
              "children": [{"name": "Emblem", "id": "emblem", "components": [{"type": "RectTransform"},
                {"type": "Image"}]}]}]}]})");
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = AddUiTypes,
        });
        Engine::Container& container = application->GetContainer();
        container.Bind<Engine::SignalBus>();
        container.Resolve<Engine::SignalBus>().DeclareSignal<Switching>();
        // One mark stands behind each fade, so "step 1" tells that the cover has let go of the
        // chain and "step 2" that the uncover has.
        Framework::BindSignalToCommand<Switching>(container)
            .To<FadeInCommand>()
            .To<Mark<1>>()
            .To<FadeOutCommand>()
            .To<Mark<2>>();
        const Engine::SceneLoading loading = application->GetSceneLoader().LoadScene("Fade");
        // Loading moves on only while frames run, and the result is read once it is done.
        while (!loading.IsDone()) {
            application->RunFrame();
        }
        scene = loading.GetTask().GetResult();
    }

    void Write(const std::string& path, std::string_view text) { Engine::WriteFile(folder / "content" / path, text); }

    void RunFor(double seconds) {
        const Engine::Clock& clock = application->GetScheduler().GetClock();
        // The sum of many frame steps can land a hair below the wanted time; the small slack keeps
        // that rounding from costing an extra frame. Whole frames are run, so a call may end
        // slightly late, and the next one counts from there.
        const double end = clock.GetRealTime() + seconds - 1e-9;
        while (clock.GetRealTime() < end) {
            application->RunFrame();
        }
    }

    Fader& GetFader() { return application->GetContainer().Resolve<Fader>(); }
    // Searches root objects only and dereferences the result unchecked, so the name must be that
    // of a root, such as "Ball". The emblem and the iris are reached through the fader's fields.
    Engine::Object& Find(std::string_view name) { return *scene->FindRoot(name); }
    Engine::Camera& MainCamera() { return *Find("Camera").GetComponent<Engine::Camera>(); }
    float Alpha() { return GetFader().canvasGroup->alpha; }
    float MaskSize() { return GetFader().mask->GetSize().x; }
    float BallHeight() { return Find("Ball").GetTransform().GetPosition().y; }
    // Tells how many fades have called back but not which ones; where the order matters, a test
    // passes named callbacks instead.
    std::function<void()> Count() {
        return [this] { ++ended; };
    }

    // Declared ahead of the application, so capturing starts before the application is made and
    // lasts until after it is destroyed.
    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
    Engine::Scene* scene = nullptr;
    int ended = 0;
};

TEST_F(FaderTest, CoversTheScreenWithCamerasBlankAndPhysicsStillThenUncoversIt) {
    Fader& fader = GetFader();
    EXPECT_FLOAT_EQ(Alpha(), 0.0F);
    EXPECT_FALSE(fader.innerAnimationTarget->GetObject().IsActiveSelf());
    EXPECT_EQ(fader.mask->GetAnchoredPosition(), Engine::Vector2(0.0F, -200.0F)) << "open where it opens";

    fader.FadeIn(Count());
    // The checks at 0.45 s and 0.55 s lie on either side of the 0.5 s that the iris takes to
    // close. Camera masks must stay untouched until it has closed, or the scene would vanish while
    // still in view.
    RunFor(0.45);
    EXPECT_FALSE(fader.IsCovered());
    EXPECT_GT(MaskSize(), 0.0F);
    EXPECT_FLOAT_EQ(Alpha(), 1.0F);
    EXPECT_EQ(MainCamera().cullingMask.bits, 5U);
    RunFor(0.1);
    EXPECT_TRUE(fader.IsCovered());
    EXPECT_FLOAT_EQ(MaskSize(), 0.0F);
    EXPECT_EQ(fader.mask->GetAnchoredPosition(), Engine::Vector2(0.0F));
    EXPECT_TRUE(MainCamera().cullingMask.IsEmpty());
    EXPECT_FALSE(application->GetPhysics().IsSimulating());
    const float height = BallHeight();
    EXPECT_LT(height, 10.0F) << "it fell until the screen was covered";
    EXPECT_EQ(ended, 0) << "the emblem is still appearing";
    // Now 1.35 s in, just past the 0.5 + 0.8 = 1.3 s at which the emblem is fully shown and the
    // cover calls back.
    RunFor(0.8);
    EXPECT_EQ(ended, 1);
    const Engine::Quaternion turned = fader.innerAnimationTarget->GetTransform().GetLocalRotation();
    RunFor(0.5);
    EXPECT_NE(fader.innerAnimationTarget->GetTransform().GetLocalRotation(), turned) << "the emblem rolls";
    EXPECT_FLOAT_EQ(BallHeight(), height);

    fader.FadeOut(Count());
    // The shortest time has long passed, so the uncover starts at once: 0.15 s falls inside the
    // emblem's 0.2 s of shrinking and 0.25 s just after it.
    RunFor(0.15);
    EXPECT_TRUE(fader.IsCovered()) << "the emblem shrinks away first";
    RunFor(0.1);
    EXPECT_FALSE(fader.IsCovered());
    EXPECT_EQ(MainCamera().cullingMask.bits, 5U);
    EXPECT_TRUE(application->GetPhysics().IsSimulating());
    EXPECT_FALSE(fader.innerAnimationTarget->GetObject().IsActiveSelf());
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0F) << "the alpha waits 0.19 s";
    EXPECT_LT(BallHeight(), height) << "it falls again";
    RunFor(0.15);
    EXPECT_LT(Alpha(), 1.0F);
    EXPECT_EQ(ended, 1);
    // 0.8 s after the request, past the 0.2 + 0.5 = 0.7 s that the whole uncover takes.
    RunFor(0.3);
    EXPECT_EQ(ended, 2);
    EXPECT_FLOAT_EQ(MaskSize(), Fader::openMaskSize);
    EXPECT_FLOAT_EQ(Alpha(), 0.0F);
}

TEST_F(FaderTest, UncoversNoSoonerThanTheShortestTimeAfterTheCoverBegan) {
    const struct {
        double after;
        // Counted from the uncover request, not from the cover. The request at 0.4 s is held for
        // 1.0 s and then takes 0.7 s, ending 2.1 s after the cover began; the one at 3.0 s needs
        // only the 0.7 s.
        double ends;
    } cases[] = {{0.4, 1.0 + 0.2 + 0.5}, {3.0, 0.2 + 0.5}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.after);
        ended = 0;
        GetFader().FadeIn(Count());
        RunFor(test.after);
        GetFader().FadeOut(Count());
        // Stops 0.05 s before the expected end, when only the cover has called back; the 0.1 s
        // that follow carry it past the end.
        RunFor(test.ends - 0.05);
        EXPECT_EQ(ended, 1);
        RunFor(0.1);
        EXPECT_EQ(ended, 2);
        EXPECT_FALSE(GetFader().IsCovered());
    }
}

TEST_F(FaderTest, ASecondCoverKeepsTheFirstRecordOfMasksUntilTheyAreGivenBack) {
    Fader& fader = GetFader();
    Engine::Camera& other = Engine::CreateObject("Other").AddComponent<Engine::Camera>();
    other.cullingMask = Engine::LayerMask{2};
    fader.FadeIn(Count());
    RunFor(1.4);
    ASSERT_EQ(ended, 1);
    Engine::Camera& late = Engine::CreateObject("Late").AddComponent<Engine::Camera>();
    late.cullingMask = Engine::LayerMask{8};
    // Goes while its mask is still on record, so giving the masks back has to cope with a camera
    // that no longer exists.
    Engine::Destroy(other.GetObject());

    // The main camera is already blank here. Recording it afresh would replace its 5 with an empty
    // mask, and the uncover would then leave it blank.
    fader.FadeIn(Count());
    RunFor(0.2);
    fader.FadeIn(Count());
    RunFor(1.4);
    EXPECT_EQ(ended, 3) << "every cover calls back";
    EXPECT_TRUE(late.cullingMask.IsEmpty()) << "the second cover blanks the camera that came while covered";
    fader.FadeOut(Count());
    RunFor(0.8);
    EXPECT_EQ(ended, 4);
    EXPECT_EQ(MainCamera().cullingMask.bits, 5U) << "its own mask, not the blank one";
    EXPECT_EQ(late.cullingMask.bits, 8U) << "recorded by the second cover";
    EXPECT_FALSE(fader.innerAnimationTarget->GetObject().IsActiveSelf()) << "no second emblem rolls on";

    fader.FadeOut(Count());
    // Shorter than the 0.7 s of a full uncover: with no emblem to shrink, only the iris's 0.5 s
    // remain.
    RunFor(0.55);
    EXPECT_EQ(ended, 5) << "an uncover of an open screen only opens the iris";
    EXPECT_EQ(MainCamera().cullingMask.bits, 5U);
}

TEST_F(FaderTest, FadesAskedForWhileAnotherRunsEachCallBackOnceAndTheLastOneDecides) {
    Fader& fader = GetFader();
    std::vector<std::string> heard;
    // The name is copied into each callback, because the fade calls it long after this call has
    // returned.
    const auto hear = [&heard](std::string name) { return [&heard, name] { heard.push_back(name); }; };
    fader.FadeIn(hear("first cover"));
    RunFor(0.6);
    fader.FadeOut(hear("early uncover"));
    RunFor(0.1);
    EXPECT_TRUE(heard.empty()) << "the uncover waits out the shortest time";
    fader.FadeIn(hear("second cover"));
    // Ends 2.1 s after the first cover began. The uncover asked for at 0.6 s and the cover asked
    // for at 0.7 s have both called back by then, in the order of the requests.
    RunFor(1.4);
    EXPECT_EQ(heard, (std::vector<std::string>{"first cover", "early uncover", "second cover"}));
    EXPECT_TRUE(MainCamera().cullingMask.IsEmpty());

    heard.clear();
    fader.FadeOut(hear("uncover"));
    // The emblem is gone after 0.2 s but the iris opens until 0.7 s, so the next cover arrives in
    // the middle of an uncover, whose callback must still come, and come first.
    RunFor(0.4);
    EXPECT_FALSE(fader.IsCovered());
    fader.FadeIn(hear("late cover"));
    RunFor(1.4);
    EXPECT_EQ(heard, (std::vector<std::string>{"uncover", "late cover"}));
    EXPECT_TRUE(fader.IsCovered()) << "the last request decides";
    fader.FadeOut(hear("last"));
    RunFor(0.8);
    EXPECT_EQ(MainCamera().cullingMask.bits, 5U);
    EXPECT_TRUE(application->GetPhysics().IsSimulating());
    EXPECT_FLOAT_EQ(Alpha(), 0.0F);
    EXPECT_EQ(heard.size(), 3U) << "each caller once";
}

TEST_F(FaderTest, TheCommandsHoldTheirChainUntilTheFadeHasEnded) {
    application->GetContainer().Resolve<Engine::SignalBus>().Fire<Switching>();
    // The cover ends at 1.3 s, between the checks at 1.25 s and 1.35 s. That is beyond the
    // shortest time of 1 s, so the uncover follows without a wait and ends near 2.0 s, between the
    // checks at 1.95 s and 2.1 s.
    RunFor(1.25);
    EXPECT_TRUE(marks.empty());
    RunFor(0.1);
    EXPECT_EQ(marks, std::vector<std::string>{"step 1"});
    RunFor(0.6);
    EXPECT_EQ(marks.size(), 1U);
    RunFor(0.15);
    EXPECT_EQ(marks, (std::vector<std::string>{"step 1", "step 2"}));
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
