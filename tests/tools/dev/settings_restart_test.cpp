#include <gtest/gtest.h>

#include "app/modules.h"
#include "app/program_options.h"
#include "dev/script_runner.h"
#include "engine/core/files.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/world.h"
#include "framework/flow/scenes.h"
#include "framework/sound/sounds.h"
#include "support/log_capture.h"
#include "support/run_program.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Engine::Testing::ProgramResult;
using Engine::Testing::RunProgram;

/// Opens the scene of the three switches once the start-up has reached "Game", which unloads what was open before.
const std::string openSwitches = "wait 30\nload-scene SoundTest\n";

/// The toggles' states as the dump of the open scenes shows them, by object name.
std::map<std::string, bool> ToggleStates(const Engine::Json& dump) {
    std::map<std::string, bool> states;
    const std::function<void(const Engine::Json&)> visit = [&](const Engine::Json& object) {
        for (const Engine::Json& component : object["components"].GetItems()) {
            if (component["type"].GetString() == "Toggle") {
                states[object["name"].GetString()] = component["fields"]["isOn"].GetBool();
            }
        }
        for (const Engine::Json& child : object["children"].GetItems()) {
            visit(child);
        }
    };
    for (const Engine::Json& scene : dump["scenes"].GetItems()) {
        for (const Engine::Json& root : scene["roots"].GetItems()) {
            visit(root);
        }
    }
    return states;
}

/// The game's own start-up over one data folder, restarted three times: switches pressed through the player's input
/// path, one of them while an ad has muted the game and the game is left before the ad ends.
TEST(SettingsRestart, TheSwitchesSurviveARestartAlsoOneMadeWhileMuted) {
    const Engine::Testing::TemporaryFolder folder;
    const std::string data = (folder / "data").string();
    const std::vector<std::string> arguments{"run", "-", "--no-render", "--data-dir", data};

    ProgramResult result =
        RunProgram(VORTANE_DEV_PROGRAM, arguments, openSwitches + "press MusicToggle\npress VibrationToggle\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;

    // As an ad does: muted once the game scene opens, and never unmuted, since the run ends first.
    const Engine::Testing::LogCapture log;
    Vortane::ProgramOptions folders{
        .dataFolder = data, .contentFolder = (std::filesystem::path(VORTANE_DEV_PROGRAM).parent_path() / "content")};
    RunOptions options{.application = Vortane::MakeApplicationOptions(folders, Engine::Identity::Player()),
                       .noRender = true};
    options.application.clock = Engine::ClockKind::Virtual;
    options.application.window = false;
    float musicWhileMuted = 0.0F;
    const int status = RunScript(
        ParseScript(openSwitches + "press SoundToggle\n", "muted"), options, [&](Engine::Application& application) {
            Vortane::InstallModules(application);
            application.GetWorld().SceneLoaded.Add(static_cast<void*>(nullptr), [&](Engine::Scene& scene) {
                if (scene.GetName() == Vortane::Framework::Scenes::Game) {
                    application.GetContainer().Resolve<Vortane::Framework::ISounds>().Mute();
                    musicWhileMuted = application.GetAudio().GetMixer().GetFloat("music");
                }
            });
        });
    ASSERT_EQ(status, 0) << "the muted run failed";
    EXPECT_FLOAT_EQ(musicWhileMuted, -80.0F);

    const Engine::StoredSettings stored(folder / "data" / "settings.json");
    for (const std::string name : {"local:music", "local:sound", "local:vibrations"}) {
        EXPECT_EQ(stored.GetString(name), "False") << name;
    }

    const std::string dump = (folder / "scenes.json").string();
    result = RunProgram(VORTANE_DEV_PROGRAM, arguments, openSwitches + "frames 2\ndump " + dump + "\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(
        ToggleStates(Engine::ReadJsonFile(dump)),
        (std::map<std::string, bool>{{"MusicToggle", false}, {"SoundToggle", false}, {"VibrationToggle", false}}));
}

/// The stand-in journals the tap's haptic as the "haptics" service's call, and none once vibrations are off.
TEST(SettingsRestart, ATapJournalsItsHapticOnlyWhileVibrationsAreOn) {
    const Engine::Testing::TemporaryFolder folder;
    const std::string journal = (folder / "journal.txt").string();
    const ProgramResult result = RunProgram(VORTANE_DEV_PROGRAM, {"run", "-", "--no-render", "--journal", journal},
                                            openSwitches + "press TapButton\npress VibrationToggle\npress TapButton\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    std::vector<Engine::Json> haptics;
    for (const std::string& line : Engine::Split(Engine::ReadFile(journal), '\n')) {
        if (!line.empty()) {
            Engine::Json call = Engine::ParseJson(line, journal);
            if (call["sdk"].GetString() == "haptics") {
                haptics.push_back(std::move(call));
            }
        }
    }
    ASSERT_EQ(haptics.size(), 1U);
    EXPECT_EQ(haptics[0]["call"].GetString(), "playPreset");
    EXPECT_EQ(haptics[0]["args"]["type"].GetString(), "Selection");
}

}  // namespace
}  // namespace Kestrova::Dev
