/*
 * Checks the script command `until-window` by writing a small UI scene to a temporary folder and
 * running scripts on it inside the test's own process. The fixture's constructor writes the
 * prefabs, `Run` writes the scene around an optional cover and plays the script, and the test
 * reads the returned status and the captured log. A run that should fail is recognised by status 1
 * and by an error that starts with the script's name and line.
 */
#include <gtest/gtest.h>

#include "app/modules.h"
#include "dev/script_runner.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "framework/ui/ui_builder.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

/// A scene with a Local root, a button that opens the preview window and, when asked, what covers it all: a splash,
/// or the screen fader, which covers from the start and stays.
class UntilWindowTest : public testing::Test {
protected:
    // These two files stay the same for every run of a test, while the scene is written anew by
    // `Run`. The window's id matters: its Close button finds the window through "#window".
    UntilWindowTest() {
        Write("UI/Background.json", R"({"name": "Background", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image"}, {"type": "Button"}, {"type": "UiBackground"}]})");
        Write("UI/PreviewWindow.json", R"({"name": "PreviewWindow", "id": "window", "components": [
            {"type": "RectTransform", "sizeDelta": [600, 600]}, {"type": "Image"}, {"type": "BumpCrossFader"},
            {"type": "PreviewWindow", "showBackground": true}],
          "children": [{"name": "Close", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
            {"type": "Image"}, {"type": "Button", "onClick": [{"target": "#window", "method": "Close"}]}]}]})");
    }

    void Write(const std::string& path, std::string_view text) { Engine::WriteFile(folder / "content" / path, text); }

    // Both covers end in a comma because `Run` puts them straight in front of the Canvas entry in
    // the list of roots. Without it the scene would not be valid JSON.
    static constexpr std::string_view splash = R"({"name": "Splash", "components": [{"type": "SimpleSplash"}]},)";
    // With 0 seconds open and 100 covered, the screen stays covered far longer than the 1.5
    // seconds that the script below can take.
    static constexpr std::string_view fader = R"({"name": "Fader", "id": "fader", "components": [{"type": "Canvas"},
            {"type": "CanvasGroup"}, {"type": "Fader", "mask": "#iris", "canvasGroup": "#fader",
             "innerAnimationRoot": "#inner", "innerAnimationTarget": "#inner", "fadeInTime": 0.2}],
          "children": [{"name": "Iris", "id": "iris", "components": [{"type": "RectTransform"}]},
                       {"name": "Inner", "id": "inner", "components": [{"type": "RectTransform"}]}]},
          {"name": "Script", "components": [{"type": "FaderTestScript", "fader": "#fader", "openSeconds": 0,
            "coveredSeconds": 100}]},)";

    // Returns the script's exit status. An empty cover leaves the Canvas as the scene's single
    // root. Each call overwrites Scenes/Ui.json, so one test can run several covers in the same
    // folder.
    int Run(std::string_view script, std::string_view cover = {}) {
        Write("Scenes/Ui.json", std::string(R"({"roots": [)") + std::string(cover) +
                                    R"({"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "UiRoot", "windowsParent": "#windows", "popUpsParent": "#windows", "rootType": "Local",
             "back": "UI/Background"}],
          "children": [{"name": "Windows", "id": "windows", "components": [{"type": "RectTransform",
                          "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
                       {"name": "Open", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                          "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]}, {"type": "Image"},
                          {"type": "Button"}, {"type": "PreviewWindowOpener"}]}]}]})");
        // The virtual clock and the fixed seed keep the short timeouts below from depending on the
        // machine's speed.
        const RunOptions options{.application = {.contentFolder = folder / "content",
                                                 .dataFolder = folder / "data",
                                                 .seed = 1,
                                                 .clock = Engine::ClockKind::Virtual,
                                                 .screenSize = {.width = 540, .height = 960},
                                                 .addTypes = Vortane::AddTypes},
                                 .noRender = true};
        // The builder is bound before the scene is loaded, so that it is in the container by the
        // time the scene's components come to life.
        return RunScript(ParseScript(script, "test.txt"), options, [](Engine::Application& application) {
            application.GetContainer().Bind<Vortane::Framework::UiBuilder>();
            application.GetSceneLoader().LoadScene("Ui");
        });
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
};

TEST_F(UntilWindowTest, UntilWindowWaitsForTheWindowToHaveOpenedOnAnUncoveredScreen) {
    const std::string script =
        "frames 3\npress Open\nuntil-window PreviewWindow 1\npress Close\nwait 0.3\n"
        "until-window PreviewWindow 0.2\n";
    EXPECT_EQ(Run(script), 1);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error,
                             "test.txt:6: No window PreviewWindow was open on an uncovered screen within 0.2 s."))
        << "only the wait after the closing fails";

    for (const std::string_view cover : {splash, fader}) {
        // Errors of the earlier run would otherwise be counted in the check for exactly one error.
        log.Clear();
        EXPECT_EQ(Run("frames 3\npress Open\nwait 1\nuntil-window PreviewWindow 0.5\n", cover), 1);
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "test.txt:4: No window PreviewWindow")) << cover;
        EXPECT_EQ(log.GetTexts(Engine::Log::Level::Error).size(), 1U) << "the window itself opened";
    }
}

}  // namespace
}  // namespace Kestrova::Dev
