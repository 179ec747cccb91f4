/*
 * Runs the dev program once on a script and checks where the start-up ends. The script waits for
 * the log line that names the modules, then dumps the open scenes into a temporary folder. The
 * exit status is asserted before the dump is read, so a failed run stops the test there with its
 * output.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "support/run_program.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Engine::Testing::ProgramResult;
using Engine::Testing::RunProgram;

/// The game's own content, from the first scene to "Game", as a player's run goes.
TEST(Startup, TheSplashHandsOverToTheLoaderWhichInstallsTheModulesAndSwitchesToTheGame) {
    const Engine::Testing::TemporaryFolder folder;
    const std::string dump = (folder / "scenes.json").string();
    const std::string script =
        "until-log \"Active modules ordered by priority: Nimbrel.Core, Game.Gdpr, Nimbrel.Device.Identification, "
        "Nimbrel.Configs, Nimbrel.Analytics.Facebook, Nimbrel.Analytics, Game.LevelBased, Nimbrel.Saves, "
        "Nimbrel.DebugPanel, Kestrova.Input, Nimbrel.Ui, Nimbrel.Advertising.ApplovinMax, Nimbrel.Wallet, Game.Flow, "
        "Nimbrel.Advertising, Nimbrel.Sound, Nimbrel.Analytics.AppsFlyer, Nimbrel.Utils, Nimbrel.Analytics.Firebase, "
        "Game.Vortane\" 5\n"
        "wait 1\n"
        "dump " +
        dump + "\n";
    const ProgramResult result = RunProgram(VORTANE_DEV_PROGRAM, {"run", "-", "--no-render"}, script);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // The line break in front ties the message to the start of a line.
    EXPECT_NE(result.output.find("\nLOG Modules are valid. \n"), std::string::npos) << result.output;

    const Engine::Json scenes = Engine::ReadJsonFile(dump)["scenes"];
    std::vector<std::string> open;
    std::string active;
    for (const Engine::Json& scene : scenes.GetItems()) {
        open.push_back(scene["name"].GetString());
        // A scene whose "active" entry is not a boolean is passed over, as GetBool is reached
        // after IsBool holds.
        if (scene["active"].IsBool() && scene["active"].GetBool()) {
            active = scene["name"].GetString();
        }
    }
    // The comparison covers the order of the scenes as well as their names.
    EXPECT_EQ(open, (std::vector<std::string>{"Loader", "Game", "Crafting", "DontDestroyOnLoad"}))
        << "the splash scene has gone, and the game has gone home";
    EXPECT_EQ(active, "Crafting");
}

}  // namespace
}  // namespace Kestrova::Dev
