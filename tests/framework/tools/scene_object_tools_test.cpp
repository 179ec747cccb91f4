/*
 * Runs the small scene components inside a headless application and checks what they do to their
 * objects over time. Make builds an object with the component under test, and Frames and RunFor
 * advance the application by a count or by seconds of its clock. The clock is virtual and the seed
 * fixed, so tweens and random draws do not depend on the machine. Several components act as soon
 * as their object becomes active, which is why Make sets the position and fields first. The scene
 * and pause tests also use the application's own loader, world and pause state.
 */
#include "framework/tools/scene_object_tools.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "framework/tools/tools_types.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// A headless application on the virtual clock, for the tools that tween, draw random numbers or hear the clock.
class SceneObjectToolsTest : public testing::Test {
protected:
    SceneObjectToolsTest() {
        Engine::WriteFile(folder / "content" / "Empty.json", R"({"name": "Empty"})");
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 4,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = AddToolsTypes,
        });
    }

    /// A T on a new object at `position`, created once `set` has set its fields.
    template <class T>
    T& Make(Engine::Vector3 position, const std::function<void(T&)>& set = {}, Engine::Object* parent = nullptr) {
        Engine::Object& object =
            Engine::CreateObject(std::string(Engine::ShortTypeName(Engine::TypeName<T>())), parent);
        // While the object is inactive the component does not start, so it first runs with its
        // final position and fields. A follower, for example, needs both to take its initial
        // offset.
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        T& made = object.AddComponent<T>();
        if (set) {
            set(made);
        }
        object.SetActive(true);
        return made;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            application->RunFrame();
        }
    }
    void RunFor(double seconds) {
        // Measured in real time, so it also ends while the time scale is 0. The tiny allowance
        // keeps rounding in the summed frame times from costing an extra frame.
        const double end = application->GetScheduler().GetClock().GetRealTime() + seconds - 1e-9;
        while (application->GetScheduler().GetClock().GetRealTime() < end) {
            application->RunFrame();
        }
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
};

TEST_F(SceneObjectToolsTest, AFollowerCoversItsShareOfTheWayEachFrameAndStopsWithoutATarget) {
    // A sensitivity of 1 covers the whole way in one frame and 0 covers none. The offset in the
    // last row is taken at the start, (0, 2, 0) - (1, 0, 0) = (-1, 2, 0), so with the target at x
    // = 10 the follower ends at (9, 2, 0).
    const struct {
        const char* name;
        bool keepOffset;
        float sensitivity;
        int frames;
        Engine::Vector3 expected;
    } cases[] = {{"snaps onto the target", false, 1.0F, 1, {10.0F, 0.0F, 0.0F}},
                 {"never moves", false, 0.0F, 30, {0.0F, 2.0F, 0.0F}},
                 {"keeps its offset", true, 0.5F, 60, {9.0F, 2.0F, 0.0F}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Object& target = Engine::CreateObject("Target");
        target.GetTransform().SetPosition({1.0F, 0.0F, 0.0F});
        auto& follower = Make<TransformFollower>({0.0F, 2.0F, 0.0F}, [&](TransformFollower& f) {
            f.followTarget = &target.GetTransform();
            f.keepInitialOffset = c.keepOffset;
            f.followSensitivity = c.sensitivity;
        });
        // Moved after the follower was made, so the offset is already taken from the old place.
        target.GetTransform().SetPosition({10.0F, 0.0F, 0.0F});
        Frames(c.frames);
        const Engine::Vector3 at = follower.GetTransform().GetPosition();
        EXPECT_NEAR(glm::distance(at, c.expected), 0.0F, 1e-3F) << at.x << " " << at.y;
        // Clearing the target also clears isActive, so the follower has nothing to chase when the
        // target is destroyed below.
        follower.SetFollowTarget(nullptr);
        EXPECT_FALSE(follower.isActive);
        Engine::Destroy(target);
        Engine::Destroy(follower.GetObject());
        Frames(1);
    }
}

TEST_F(SceneObjectToolsTest, AWanderingObjectSwaysNearItsCentreAndAMoveFromElsewhereShiftsTheCentre) {
    auto& wander = Make<WanderAround>({0.0F, 1.0F, 0.0F}, [](WanderAround& w) { w.timeScale = 2.0F; });
    wander.StartWandering();
    const Engine::Vector3 centre = wander.GetOriginalPosition();
    float farthest = 0.0F;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const Engine::Vector3 away = wander.GetTransform().GetLocalPosition() - centre;
        // The amplitude limits each axis by itself, so the largest component is measured. The
        // length of the offset could exceed 0.2 when several axes swing out together.
        farthest = std::max(farthest, std::max({std::abs(away.x), std::abs(away.y), std::abs(away.z)}));
    }
    EXPECT_GT(farthest, 0.01F) << "it sways";
    EXPECT_LE(farthest, 0.2F + 1e-4F) << "within its amplitude";

    // A move the component did not make itself. It has to shift the centre by the same 5 metres,
    // or the next frame would pull the object back.
    wander.GetTransform().SetLocalPosition(wander.GetTransform().GetLocalPosition() +
                                           Engine::Vector3(5.0F, 0.0F, 0.0F));
    Frames(1);
    EXPECT_NEAR(wander.GetOriginalPosition().x, centre.x + 5.0F, 0.05F) << "the centre went along";
    // The tolerance is the sway of 0.2 plus the 0.05 allowed for the centre.
    EXPECT_NEAR(wander.GetTransform().GetLocalPosition().x, centre.x + 5.0F, 0.25F) << "not pulled back";

    wander.StopWandering();
    const Engine::Vector3 stopped = wander.GetTransform().GetLocalPosition();
    Frames(10);
    EXPECT_EQ(wander.GetTransform().GetLocalPosition(), stopped);
}

TEST_F(SceneObjectToolsTest, ARandomTurnSnapsToItsStepsUnlessToldNot) {
    for (int i = 0; i < 20; ++i) {
        const float y = Make<RandomAngleRotator>({}).GetTransform().GetEulerAngles().y;
        // The small shift accepts rounding on both sides of a step: 89.999 becomes 90.009 and
        // leaves 0.009, where without it the remainder would be 89.999.
        const float step = std::fmod(y + 0.01F, 90.0F);
        EXPECT_LT(step, 0.02F) << y;
        const float raw = Make<RandomAngleRotator>({},
                                                   [](RandomAngleRotator& r) {
                                                       r.applySnapping = false;
                                                       // No multiple of 90 lies in this range, so an angle
                                                       // that was still snapped would fail the check.
                                                       r.angleRange = {10.0F, 20.0F};
                                                   })
                              .GetTransform()
                              .GetEulerAngles()
                              .y;
        EXPECT_TRUE(raw >= 10.0F - 1e-3F && raw <= 20.0F + 1e-3F) << raw;
    }
}

TEST_F(SceneObjectToolsTest, ABumpSwellsWhileEnabledAndStopsAtAScaleOfExactlyOne) {
    auto& bump = Make<Bump>({}, [](Bump& b) { b.GetTransform().SetLocalScale(Engine::Vector3(0.5F)); });
    RunFor(0.35);
    EXPECT_GT(bump.GetTransform().GetLocalScale().x, 0.6F);
    // Disabling ends the bump at once with a scale of exactly 1. The 0.5 it started from is not
    // restored.
    bump.SetEnabled(false);
    EXPECT_EQ(bump.GetTransform().GetLocalScale(), Engine::Vector3(1.0F)) << "whatever the scale before";

    bump.GetTransform().SetLocalScale(Engine::Vector3(2.0F));
    // No bump is running, so the reset to 1 must not happen and the scale of 2 stays.
    bump.SetBumping(false);
    EXPECT_EQ(bump.GetTransform().GetLocalScale(), Engine::Vector3(2.0F)) << "nothing to stop";
    // The component was disabled above and is not enabled again here, so this call alone has to
    // start the swelling. It reaches 1.1 from a scale of 2, so the goal is not a multiple of the
    // starting scale.
    bump.SetBumping(true);
    RunFor(0.7);
    EXPECT_NEAR(bump.GetTransform().GetLocalScale().x, 1.1F, 1e-3F);
}

TEST_F(SceneObjectToolsTest, ASlidingPanelSignalsOnlyChangesAndItsTimedReturnWaitsInRealTime) {
    Engine::Object& canvas = Engine::CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::Object& body = Engine::CreateObject("Body", &canvas);
    auto& rect = body.AddComponent<Engine::RectTransform>();
    // The height of 100 is also how far the panel slides: its anchored y is 100 when out and 0
    // when in.
    rect.SetSizeDelta({200.0F, 100.0F});
    int ons = 0;
    int offs = 0;
    auto& slide = Make<SlideOutRectangle>({}, [&](SlideOutRectangle& s) {
        s.slidingBody = &rect;
        s.onTogglingOn.AddListener([&ons] { ++ons; });
        s.onTogglingOff.AddListener([&offs] { ++offs; });
    });

    // The signal is raised within the call, so it is counted before a single frame has run.
    slide.SetSliderState(true, 0.5F);
    EXPECT_EQ(ons, 1) << "before the movement";
    RunFor(0.55);
    EXPECT_NEAR(rect.GetAnchoredPosition().y, 100.0F, 1e-3F);
    // Puts the panel out of place while its state stays on. The repeated call must move it back to
    // 100 without signalling again.
    rect.SetAnchoredPosition({0.0F, 40.0F});
    slide.SetSliderState(true, 0.5F);
    RunFor(0.55);
    EXPECT_EQ(ons, 1) << "already out";
    EXPECT_NEAR(rect.GetAnchoredPosition().y, 100.0F, 1e-3F) << "but it goes to its out place";

    bool returned = false;
    // Stopping game time separates the two clocks. The wait of one second still runs out and
    // signals the toggling off, but the slide back cannot advance until the scale is 1 again.
    application->GetScheduler().GetClock().SetTimeScale(0.0F);
    slide.ToggleSliderFor(1.0F, [&returned] { returned = true; });
    RunFor(1.1);
    EXPECT_EQ(offs, 1) << "the wait ran in real time";
    EXPECT_NEAR(rect.GetAnchoredPosition().y, 100.0F, 1e-3F) << "the slide waits for game time";
    application->GetScheduler().GetClock().SetTimeScale(1.0F);
    RunFor(1.1);
    EXPECT_TRUE(returned);
    EXPECT_NEAR(rect.GetAnchoredPosition().y, 0.0F, 1e-3F);
}

TEST_F(SceneObjectToolsTest, StartUpComponentsHideTheirObjectsOrChildrenOrKeepTheirObjectAcrossLoads) {
    Engine::Object& parent = Engine::CreateObject("Parent");
    Engine::Object& child = Engine::CreateObject("Child", &parent);
    // The component acts as it is added, without a frame. It switches off the child itself and
    // leaves the parent active.
    parent.AddComponent<DisableChildrenOnPlayMode>();
    EXPECT_TRUE(parent.IsActive());
    EXPECT_FALSE(child.IsActiveSelf());
    // Make activates the object as its last step, and the component switches it off again right
    // then.
    EXPECT_FALSE(Make<DisableOnPlayMode>({}).GetObject().IsActiveSelf());
    EXPECT_EQ(Make<DontDestroyOnLoadObject>({}).GetObject().GetScene(), &application->GetWorld().GetPersistentScene());
}

TEST_F(SceneObjectToolsTest, TheStartSceneLoadersButtonOpensTheStartSceneInPlaceOfTheOpenOnes) {
    // The file's name has to match the loader's default scene, which is checked below.
    Engine::WriteFile(folder / "content" / "Scenes" / "Splash.json", R"({"roots": [{"name": "Logo"}]})");
    Engine::WriteFile(folder / "content" / "Scenes" / "Level.json",
                      R"({"roots": [{"name": "Start", "components": [{"type": "StartSceneLoader"}]}]})");
    const Engine::SceneLoading level = application->GetSceneLoader().LoadScene("Level");
    while (!level.IsDone()) {
        Frames(1);
    }
    Engine::World& world = application->GetWorld();
    auto* loader = world.FindScene("Level")->GetRoot(0).GetComponent<StartSceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->defaultSceneToLoad, "Splash");
    void* target = loader;
    // The button is looked up by name and called through the type's description, as a tool without
    // compile-time knowledge of the class would do it, so the method must stay registered under
    // this name.
    const Engine::MethodInfo* button = loader->GetType().FindMethod("LoadDefaultScene", target);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(Engine::FindMark<EditorButtonAttribute>(button->marks), nullptr);

    button->Invoke(target, {});
    // The new scene replaces Level, which held the loader, so `loader` and `target` must not be
    // used after these frames.
    Frames(3);
    EXPECT_NE(world.FindScene("Splash"), nullptr);
    EXPECT_EQ(world.FindScene("Level"), nullptr);
}

TEST_F(SceneObjectToolsTest, ThePauseTrackerLogsThePauseAndTheQuitAndPassesThemOn) {
    auto& tracker = Make<PauseTracker>({});
    std::vector<std::string> heard;
    // The address of the list serves as the listener's key.
    tracker.ApplicationPause.Add(&heard, [&heard](bool paused) { heard.push_back(paused ? "paused" : "resumed"); });
    tracker.ApplicationQuitting.Add(&heard, [&heard] { heard.emplace_back("quitting"); });
    // Drops messages logged during start-up, because the whole log is compared below.
    log.Clear();
    application->SetPaused(true);
    application->SetPaused(false);
    // The pause changes and the quit are reported within the calls, since no frame runs before the
    // checks.
    application->Quit();
    EXPECT_EQ(heard, (std::vector<std::string>{"paused", "resumed", "quitting"}));
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Log),
              (std::vector<std::string>{"Application paused <color=blue>True</color>",
                                        "Application paused <color=blue>False</color>", "Application quitting"}));
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
