/*
 * Runs small scripts inside the test process, against an application on a virtual clock, and
 * checks what they do to it. Each test parses a script and hands RunScript a function that sets up
 * the application; that function runs before the first command, and the script then drives frames,
 * input and files. Speaker and PressRecorder write what they see through pointers into the test,
 * so that it can still be read after RunScript has returned. The virtual clock gives 60 frames a
 * second, which lets the tests count frames exactly.
 */
#include "dev/script_runner.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/input_action.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Engine::Testing::LogCapture;

/// Counts its frames where the test can read them afterwards, and logs a line or an error at the frames it is told.
class Speaker final : public Engine::Component {
public:
    // Names the fields that a dump writes; frames, sayAt and failAt are not named here and so stay
    // out of the type's description.
    static void Describe(Engine::TypeBuilder<Speaker>& type) {
        type.Field("volume", &Speaker::volume).Field("listener", &Speaker::listener);
    }

    // Not owned; it may be null, as in the dump test, and must otherwise point to a counter that
    // outlives the run.
    int* frames = nullptr;
    // Frames are counted from 1, or stay 0 without a counter, so -1 matches no frame and keeps the
    // Speaker silent.
    int sayAt = -1;
    int failAt = -1;
    float volume = 0.25F;
    Engine::Ref<Engine::Object> listener;

private:
    void Update() override {
        const int frame = frames != nullptr ? ++*frames : 0;
        if (frame == sayAt) {
            Engine::Log::Info("The level is <b>Ready</b>");
        }
        if (frame == failAt) {
            Engine::Log::Error("Something broke");
        }
    }
};

// Gives each test a fresh folder, log capture and counters, since GoogleTest builds a new fixture
// for each TEST_F. Tests that need another scene or screen size call RunScript themselves with
// their own options.
class ScriptRunnerTest : public testing::Test {
protected:
    ScriptRunnerTest() { Engine::WriteFile(folder / "content" / "scene.json", "{}"); }

    /// Runs a script against an application whose only object is a Speaker.
    int Run(std::string_view text, int sayAt = -1, int failAt = -1, bool allowErrors = false, bool noRender = true,
            const std::filesystem::path& stats = {}) {
        RunOptions options{.application = {.contentFolder = folder / "content",
                                           .dataFolder = folder / "data",
                                           .seed = 1,
                                           .clock = Engine::ClockKind::Virtual,
                                           .screenSize = {.width = 60, .height = 90}},
                           .allowErrors = allowErrors,
                           .noRender = noRender,
                           .stats = stats};
        return RunScript(ParseScript(text, "test.txt"), options, [&](Engine::Application&) {
            Speaker& speaker = Engine::CreateObject("Speaker").AddComponent<Speaker>();
            speaker.sayAt = sayAt;
            speaker.failAt = failAt;
            // Set back to 0 at the start of each run, like quits below, so after several runs in
            // one test they hold the counts of the last alone.
            frames = 0;
            speaker.frames = &frames;
            quits = 0;
            Engine::Application::Current().Quitting.Add(&speaker, [this] { ++quits; });
        });
    }

    LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    int frames = 0;
    int quits = 0;
};

TEST_F(ScriptRunnerTest, TheStatusIsZeroOnlyWhenEveryCommandSucceededAndNoErrorWasLogged) {
    // Either a failed command or a logged error makes the status 1. allowErrors forgives the
    // logged error alone: the last case still fails, through its press.
    const struct {
        std::string_view script;
        int failAt;
        bool allowErrors;
        int status;
    } cases[] = {
        {"frames 3\nwait 0.5", -1, false, 0},
        {"frames 3\npress Absent\nframes 5", -1, false, 1},
        {"frames 3", 2, false, 1},
        {"frames 3", 2, true, 0},
        {"frames 3\npress Absent", 2, true, 1},
    };
    for (const auto& test : cases) {
        // Cleared for each case, so the check after the loop sees the log of the last case only.
        log.Clear();
        EXPECT_EQ(Run(test.script, -1, test.failAt, test.allowErrors), test.status) << test.script;
        EXPECT_EQ(quits, 1) << "the end of the script quits in the ordinary way";
    }
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "test.txt:2: There is no active object named \"Absent\""));
}

TEST_F(ScriptRunnerTest, ScreenshotsDrawTheLoadedSceneAndTheStatisticsCountTheDrawing) {
    Engine::WriteFile(folder / "content/Scenes/Box.json", R"({"roots": [
        {"name": "Camera", "components": [{"type": "Camera", "clear": "Color", "backgroundColor": "#0000FF"}]},
        {"name": "Box", "position": [0, 0, 3], "components": [{"type": "MeshRenderer", "mesh": "Box",
            "materials": [{"type": "Material", "look": "Unlit", "parameters": {"color": "#FF0000"}}]}]}]})");
    Engine::WriteFile(folder / "content/Box.json", R"({"type": "MeshShape", "shape": "RoundedBox", "radius": 0.1})");
    const auto shot = folder / "shots/box.png";
    for (const bool noRender : {true, false}) {
        EXPECT_EQ(Run(Engine::Format("load-scene Box\nframes 2\nscreenshot {0}", shot.string()), -1, -1, false,
                      noRender, folder / "stats.json"),
                  0);
        const Engine::Json stats = Engine::ReadJsonFile(folder / "stats.json");
        EXPECT_EQ(stats["maxDrawCalls"].GetInteger(), 1) << "with --no-render, only the screenshot draws";
        // A plain box has 12 triangles, two on each of six sides, so a count above that shows that
        // the rounded shape was drawn.
        EXPECT_GT(stats["maxTriangles"].GetInteger(), 12);
        const auto picture = Engine::Texture::LoadPng(shot, "box.png");
        ASSERT_EQ(picture->GetWidth(), 60);
        // Row 45 of 90 and column 30 of 60, at four bytes a pixel: (2700 + 30) * 4 = 10920, where
        // the red byte stands; blue is two further on.
        const std::size_t centre = (45 * 60 + 30) * 4;
        EXPECT_EQ(picture->GetPixels()[centre], 255) << "the red box in the middle";
        EXPECT_EQ(picture->GetPixels()[centre + 2], 0);
        EXPECT_EQ(picture->GetPixels()[2], 255) << "the blue background in the corner";
    }
    EXPECT_EQ(Run("load-scene Absent 1"), 1);
    // The runs above ended with status 0, so none of them logged an error and this line can come
    // from the absent scene alone.
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "test.txt:1:"));
}

TEST_F(ScriptRunnerTest, ResetStatsLeavesTheEarlierFramesOutOfTheTimings) {
    ASSERT_EQ(Run("frames 5\nreset-stats\nframes 3\nwait 0.05", -1, -1, false, true, folder / "stats.json"), 0);
    const Engine::Json stats = Engine::ReadJsonFile(folder / "stats.json");
    // The wait of 0.05 s takes 3 frames at 60 a second, so 3 + 3 = 6 are timed; the Speaker's
    // counter is not reset and reaches 5 + 6 = 11.
    EXPECT_EQ(stats["frames"].GetInteger(), 6) << "three frames, then three of the wait";
    EXPECT_EQ(frames, 11);
}

TEST_F(ScriptRunnerTest, WaitAndFramesLetVirtualTimePassAndAFailureEndsTheScript) {
    EXPECT_EQ(Run("wait 1\nframes 5\npress Absent\nframes 100"), 1);
    // One second gives 60 frames and the next command 5; press fails before the last 100 run.
    EXPECT_EQ(frames, 65) << "60 frames a second, and nothing after the failed line";
}

TEST_F(ScriptRunnerTest, UntilLogWaitsForALaterLineOrFailsAtItsLimit) {
    // The word comes in frame 10, within the 60 frames of the limit; the wait ends there and one
    // more frame makes 11.
    EXPECT_EQ(Run("until-log Ready 1\nframes 1", 10), 0);
    EXPECT_EQ(frames, 11);

    log.Clear();
    EXPECT_EQ(Run("frames 12\nuntil-log Ready 0.5", 10), 1) << "a line before the command does not count";
    // Frame 10 spoke during the first 12, too early to count, so the wait runs its whole 0.5 s, 30
    // frames, and ends at 42.
    EXPECT_EQ(frames, 12 + 30);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "test.txt:2: No line of the log held \"Ready\" within 0.5 s."));
}

TEST_F(ScriptRunnerTest, DumpWritesTheOpenScenesWithFieldsAndReferencesByPath) {
    RunOptions options{.application = {.contentFolder = folder / "content",
                                       .dataFolder = folder / "data",
                                       .clock = Engine::ClockKind::Virtual}};
    const std::string dump = (folder / "dump.json").string();
    const int status =
        RunScript(ParseScript("frames 1\ndump \"" + dump + "\"", "test.txt"), options, [](Engine::Application&) {
            Engine::Object& root = Engine::CreateObject("Stage");
            root.GetTransform().SetLocalPosition({1.0F, 2.0F, 3.0F});
            Engine::Object& child = Engine::CreateObject("Speaker", &root);
            child.GetTransform().SetLocalPosition({0.0F, 1.0F, 0.0F});
            Speaker& speaker = child.AddComponent<Speaker>();
            // A reference to another object, which the dump has to write as a path instead of
            // nesting the object again.
            speaker.listener = Engine::Ref<Engine::Object>(root);
            Engine::CreateObject("Off").SetActive(false);
            Engine::CreateObject("Secret").SetHidden(true);
        });
    ASSERT_EQ(status, 0);

    const Engine::Json json = Engine::ReadJsonFile(dump);
    ASSERT_EQ(json["scenes"].Size(), 1U);
    const Engine::Json& scene = json["scenes"][0];
    EXPECT_EQ(scene["name"], Engine::Json("Untitled"));
    EXPECT_EQ(scene["active"], Engine::Json(true));
    // Three roots were made, Stage, Off and Secret; the size is asserted first, as the code below
    // reads roots 0 and 1.
    ASSERT_EQ(scene["roots"].Size(), 2U) << "hidden objects are left out";
    const Engine::Json& off = scene["roots"][1];
    EXPECT_EQ(off["name"], Engine::Json("Off"));
    EXPECT_EQ(off["active"], Engine::Json(false));
    EXPECT_EQ(off["activeSelf"], Engine::Json(false));

    const Engine::Json& child = scene["roots"][0]["children"][0];
    EXPECT_EQ(child["name"], Engine::Json("Speaker"));
    // Stage at (1, 2, 3) plus the child's own (0, 1, 0) gives (1, 3, 3); the Transform's field
    // below keeps the local value.
    EXPECT_EQ(child["position"], Engine::Json(Engine::Json::Items{1.0, 3.0, 3.0})) << "the world position";
    ASSERT_EQ(child["components"].Size(), 2U);
    EXPECT_EQ(child["components"][0]["type"], Engine::Json("Transform"));
    EXPECT_EQ(child["components"][0]["fields"]["position"], Engine::Json(Engine::Json::Items{0.0, 1.0, 0.0}));
    const Engine::Json& speaker = child["components"][1];
    EXPECT_EQ(speaker["type"], Engine::Json("Speaker"));
    EXPECT_EQ(speaker["fields"]["enabled"], Engine::Json(true));
    EXPECT_EQ(speaker["fields"]["volume"], Engine::Json(0.25));
    EXPECT_EQ(speaker["fields"]["listener"], Engine::Json("Untitled/Stage"));
}

TEST_F(ScriptRunnerTest, PauseAndResumeReachTheApplication) {
    std::vector<bool> heard;
    RunOptions options{.application = {.contentFolder = folder / "content",
                                       .dataFolder = folder / "data",
                                       .clock = Engine::ClockKind::Virtual}};
    EXPECT_EQ(RunScript(ParseScript("pause\nframes 1\nresume", "test.txt"), options,
                        [&](Engine::Application& application) {
                            application.Paused.Add(&application, [&](bool paused) { heard.push_back(paused); });
                        }),
              0);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ScriptRunnerTest, TapAndDragReachTheGameplayActionsAsTheMouseDoes) {
    // The actions are the game's own, copied into the test's content folder, so a change to their
    // bindings shows here.
    Engine::WriteFile(folder / "content" / "InputActions.json",
                      Engine::ReadFile(std::filesystem::path(VORTANE_SOURCE_CONTENT) / "InputActions.json"));
    // Held outside the setup function, so that the set lives on while the script runs; a local of
    // that function would end before the first tap.
    std::shared_ptr<Engine::InputActionSet> actions;
    std::vector<std::string> heard;
    int moves = 0;
    RunOptions options{.application = {.contentFolder = folder / "content",
                                       .dataFolder = folder / "data",
                                       .clock = Engine::ClockKind::Virtual,
                                       .screenSize = {540, 960}}};
    const std::string script = "tap 0.25 0.75\ndrag 0.1 0.1 0.9 0.1 0.5\ntap 0.5 0.5\n";
    const int status = RunScript(ParseScript(script, "test.txt"), options, [&](Engine::Application& application) {
        actions = Engine::InputActionSet::Create(Engine::Resources::Load<Engine::InputActionAsset>("InputActions"),
                                                 application.GetInput());
        Engine::InputActionMap& gameplay = actions->GetMap("Gameplay");
        const auto note = [&](std::string_view what) {
            // The label is copied because note's parameter is gone when the action fires; the text
            // it views is a literal and stays.
            return [&, what](const Engine::InputAction&) {
                heard.push_back(std::string(what) + " " + Engine::ToText(application.GetInput().GetPointerPosition()));
            };
        };
        gameplay.GetAction("Tap").Performed.Add(this, note("tap"));
        gameplay.GetAction("Hold").Performed.Add(this, note("press"));
        gameplay.GetAction("Hold").Cancelled.Add(this, note("release"));
        gameplay.GetAction("PointerMove").Performed.Add(this, [&](const Engine::InputAction&) { ++moves; });
        gameplay.Enable();
    });
    EXPECT_EQ(status, 0);
    // On a screen of 540 by 960, 0.25 and 0.75 give (135, 720), and the drag goes from (54, 96) to
    // (486, 96). A tap is heard between its press and its release.
    EXPECT_EQ(heard, (std::vector<std::string>{"press (135.0, 720.0)", "tap (135.0, 720.0)", "release (135.0, 720.0)",
                                               "press (54.0, 96.0)", "release (486.0, 96.0)", "press (270.0, 480.0)",
                                               "tap (270.0, 480.0)", "release (270.0, 480.0)"}))
        << "a drag is no tap";
    EXPECT_EQ(moves, 1 + 1 + 30 + 1) << "the pointer moves to each tap and the start of the drag, then once a frame";
}

/// Notes where the left mouse button goes down.
class PressRecorder final : public Engine::Component {
public:
    // Must be set when the component is made: a press is written through it with no test for null.
    std::vector<Engine::Vector2>* presses = nullptr;

private:
    void Update() override {
        const Engine::Input& input = Engine::Input::Current();
        if (input.WasPressedThisFrame(Engine::MouseButton::Left)) {
            presses->push_back(input.GetPointerPosition());
        }
    }
};

TEST_F(ScriptRunnerTest, PressTapsAnObjectWhereItShowsOnTheInterfaceOrInTheWorldAndFailsWithoutOne) {
    std::vector<Engine::Vector2> presses;
    int clicks = 0;
    RunOptions options{.application = {.contentFolder = folder / "content",
                                       .dataFolder = folder / "data",
                                       .clock = Engine::ClockKind::Virtual,
                                       .screenSize = {540, 960}}};
    // Absent stands third so that the two good presses come first; its failure ends the script
    // before the last command.
    const std::string script = "press Play\npress Chest\npress Absent\nframes 1\n";
    const int status = RunScript(ParseScript(script, "test.txt"), options, [&](Engine::Application&) {
        Engine::CreateObject("Recorder").AddComponent<PressRecorder>().presses = &presses;
        Engine::Object& canvas = Engine::CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::Object& play = Engine::CreateObject("Play", &canvas);
        auto& rect = play.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition({0, -300});
        play.AddComponent<Engine::Graphic>();
        play.AddComponent<Engine::Button>().onClick.AddListener([&clicks] { ++clicks; });
        Engine::CreateObject("Camera").AddComponent<Engine::Camera>();
        Engine::CreateObject("Chest").GetTransform().SetPosition({0, 0, 10});
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(clicks, 1);
    // Play lies 300 units below the middle, 150 pixels at half size: 480 - 150 = 330. Chest is
    // straight ahead of the camera, so it shows at the middle, (270, 480).
    EXPECT_EQ(presses, (std::vector<Engine::Vector2>{{270, 330}, {270, 480}})) << "at half the reference size";
    EXPECT_TRUE(
        log.Contains(Engine::Log::Level::Error, "test.txt:3: There is no active object named \"Absent\" to press."));
}

TEST_F(ScriptRunnerTest, TheMonkeyTapsButtonsThatATapReachesAndRepeatsItselfForTheSameSeed) {
    const auto monkey = [&](std::uint64_t seed, int& shown, int& covered) {
        std::vector<Engine::Vector2> presses;
        RunOptions options{.application = {.contentFolder = folder / "content",
                                           .dataFolder = folder / "data",
                                           .seed = seed,
                                           .clock = Engine::ClockKind::Virtual,
                                           .screenSize = {540, 960}},
                           .noRender = true};
        const int status = RunScript(ParseScript("monkey 10\n", "test.txt"), options, [&](Engine::Application&) {
            Engine::CreateObject("Recorder").AddComponent<PressRecorder>().presses = &presses;
            Engine::Object& canvas = Engine::CreateObject("Canvas");
            canvas.AddComponent<Engine::Canvas>();
            const auto add = [&](const char* name, Engine::Vector2 at, Engine::Vector2 size) -> Engine::Object& {
                Engine::Object& object = Engine::CreateObject(name, &canvas);
                auto& rect = object.AddComponent<Engine::RectTransform>();
                rect.SetSizeDelta(size);
                rect.SetAnchoredPosition(at);
                object.AddComponent<Engine::Graphic>();
                return object;
            };
            add("Shown", {0, -300}, {100, 60}).AddComponent<Engine::Button>().onClick.AddListener([&] { ++shown; });
            add("Covered", {0, 300}, {100, 60}).AddComponent<Engine::Button>().onClick.AddListener([&] { ++covered; });
            // Made after the buttons and centred on Covered, its 300 by 200 hides the whole 100 by
            // 60 below it; having a Graphic but no Button, it takes taps without counting them.
            add("Panel", {0, 300}, {300, 200});
        });
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this function
        // returns the presses.
        EXPECT_EQ(status, 0);
        return presses;
    };
    int shown = 0;
    int covered = 0;
    const std::vector<Engine::Vector2> first = monkey(7, shown, covered);
    EXPECT_GT(first.size(), 20U) << "ten seconds hold many moves";
    EXPECT_GT(shown, static_cast<int>(first.size()) / 3) << "most moves go to the button that shows";
    EXPECT_EQ(covered, 0) << "a covered button is never aimed at, and random taps miss it under the panel";
    // The second run needs a counter that starts at 0, or its clicks would add to shown and the
    // comparison would say nothing.
    int again = 0;
    // The same seed must give the same positions in the same order, not merely the same number of
    // taps.
    EXPECT_EQ(monkey(7, again, covered), first);
    EXPECT_EQ(again, shown);
    EXPECT_NE(monkey(8, again, covered), first);
}

}  // namespace
}  // namespace Kestrova::Dev
