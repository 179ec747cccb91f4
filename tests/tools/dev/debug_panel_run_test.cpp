#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/stored_settings.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game_run.h"
#include "services/saves/save_packer.h"
#include "services/saves/saveable.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Testing::RunGame;

/// The baked content, linked file by file, with a save version whose minimum lies above it, so that the saves'
/// module fails its own checks at start-up.
std::filesystem::path ContentWithBrokenSaveVersion(const std::filesystem::path& folder) {
    const std::filesystem::path baked = std::filesystem::path(VORTANE_DEV_PROGRAM).parent_path() / "content";
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy(baked, content,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links);
    const std::filesystem::path version = content / "Settings" / "SerializationVersion.json";
    std::filesystem::remove(version);
    Engine::WriteFile(version, R"({"type": "SerializationVersion", "currentVersion": 8, "minimumVersion": 9})");
    return content;
}

/// The level number that each restart of the level starts from.
std::function<void(Engine::Container&)> NoteRestarts(std::vector<int>& restarts) {
    return [&restarts](Engine::Container& container) {
        auto* provider = &container.Resolve<Vortane::Game::ILevelProvider>();
        container.Resolve<Engine::SignalBus>().Subscribe<Vortane::Game::LevelRestarting>(
            [provider, &restarts] { restarts.push_back(provider->GetCurrentLevelNumber()); });
    };
}

/// The developer's build keeps its debug button; the panel opens on the modules' list because the saves' module
/// failed its checks, and by taps the time scale changes, coins come in, a typed level is jumped to (a text that is no
/// number is logged and changes nothing), and the hot keys complete a level.
TEST(DebugPanelRun, TheDevelopersPanelEditsTheGameByTapsAndListsTheModulesChecks) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    const std::filesystem::path modules = folder / "modules.json";
    Engine::Testing::LogCapture log;
    std::vector<int> restarts;
    RunGame(data, true, NoteRestarts(restarts), {},
            "until-window CraftingWindow 60\n"
            "press DebugButton\n"
            "frames 3\n"
            "dump " +
                modules.string() +
                "\n"
                "press Options\n"
                "press Slider\n"
                "press Wallet\n"
                "press Add\n"
                "press Level\n"
                "press LevelNumber\nkeys Backspace\ntype x\nkeys Enter\n"
                "press LevelNumber\nkeys Backspace\ntype 3\nkeys Enter\n"
                "press Go\n"
                "until-window CraftingWindow 60\n"
                "craft\n"
                "wait 2\n"
                "keys LeftCtrl LeftAlt C\n"
                "wait 2\n",
            Engine::Identity::Developer(), ContentWithBrokenSaveVersion(folder.Get()));

    const std::string dump = Engine::ReadFile(modules);
    EXPECT_NE(dump.find("ModulesDebugComponent"), std::string::npos) << "an invalid module opens the modules' tab";
    EXPECT_NE(dump.find("Current serialization version is less than minimum"), std::string::npos);

    Engine::StoredSettings settings(data / "settings.json");
    EXPECT_FLOAT_EQ(settings.GetFloat("Time Scale"), 1.5F) << "the slider was pressed in its middle";
    EXPECT_EQ(settings.GetInt("debug_level"), 3);
    EXPECT_EQ(settings.GetInt("DebugCurrencyCoin"), 5000);
    EXPECT_EQ(restarts.front(), 3) << "the jump restarts at the typed level";

    const Vortane::Services::SavePacker packer{Vortane::Services::SaveKeySettings()};
    const Engine::Json saved = packer.Unpack(Engine::ReadFile(data / "save.dat"));
    EXPECT_EQ(saved["Wallet"]["accounts"][std::size_t{0}]["currency"].GetString(), "Coin");
    EXPECT_GE(saved["Wallet"]["accounts"][std::size_t{0}]["amount"].GetNumber(), 5000.0);

    const std::vector<std::string> errors = log.GetTexts(Engine::Log::Level::Error);
    EXPECT_TRUE(std::ranges::any_of(errors, [](const std::string& text) {
        return text.find("\"x\" is not a whole number of a level.") != std::string::npos;
    }));
    const std::vector<std::string> lines = log.GetTexts(Engine::Log::Level::Log);
    EXPECT_TRUE(std::ranges::any_of(
        lines, [](const std::string& text) { return text == "<color=cyan>HotKey 'C': LevelCompleteAction </color>"; }));
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& text) {
        return text.find("'placement' = 'level_complete'") != std::string::npos;
    })) << "the completed level's interstitial comes as the level completes";
}

/// The developer's switch "Enable saves", flipped off by a tap, holds back the saves of a level played then; its state
/// outlives the run.
TEST(DebugPanelRun, TheSavesSwitchHoldsBackSavesWhileItIsOff) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    Engine::Testing::LogCapture log;
    RunGame(
        data, true, [](Engine::Container&) {}, {},
        "until-window CraftingWindow 60\n"
        "press DebugButton\n"
        "frames 3\n"
        "press Options\n"
        "press Switch\n"
        "press Close\n"
        "craft\n"
        "wait 2\n"
        "keys LeftCtrl LeftAlt C\n"
        "wait 2\n",
        Engine::Identity::Developer());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "Save was not performed - Debug"));
    Engine::StoredSettings settings(data / "settings.json");
    EXPECT_EQ(settings.GetInt("Enable saves"), 0);
}

/// The saves' row of the developer's options deletes the save file, and only it, and quits.
TEST(DebugPanelRun, TheSavesRowDeletesTheSaveFileAndQuits) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    RunGame(
        data, true, [](Engine::Container&) {}, {},
        "until-window CraftingWindow 60\n"
        "craft\n"
        "wait 2\n"
        "keys LeftCtrl LeftAlt C\n"
        "wait 3\n"
        "press DebugButton\n"
        "frames 3\n"
        "press Options\n"
        "frames 3\n"
        "drag 0.5 0.15 0.5 0.75 0.5\n"
        "wait 1\n"
        "press ClearSave\n",
        Engine::Identity::Developer());
    EXPECT_FALSE(std::filesystem::exists(data / "save.dat"));
    EXPECT_TRUE(std::filesystem::exists(data / "save.dat.bak")) << "the completed level was saved before";
    EXPECT_TRUE(std::filesystem::exists(data / "settings.json"));
}

/// The player's build has no debug button, stores no option, and its hot keys do nothing.
TEST(DebugPanelRun, ThePlayersBuildHasNoButtonStoresNoOptionAndIgnoresHotKeys) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    const std::filesystem::path scenes = folder / "scenes.json";
    Engine::Testing::LogCapture log;
    RunGame(
        data, false, [](Engine::Container&) {}, {},
        "until-window CraftingWindow 60\n"
        "craft\n"
        "wait 2\n"
        "keys LeftCtrl LeftAlt C\n"
        "keys LeftCtrl LeftAlt F\n"
        "wait 2\n"
        "dump " +
            scenes.string() + "\n");
    const std::string dump = Engine::ReadFile(scenes);
    EXPECT_EQ(dump.find("\"DebugButton\""), std::string::npos);
    EXPECT_EQ(dump.find("LevelCompletedWindow"), std::string::npos);
    EXPECT_EQ(dump.find("LevelFailedWindow"), std::string::npos);
    Engine::StoredSettings settings(data / "settings.json");
    for (const std::string key :
         {"Time Scale", "Panel alpha", "Visible debug button", "Interstitials enabled", "Enable saves"}) {
        EXPECT_FALSE(settings.HasKey(key)) << key;
    }
    for (const std::string& line : log.GetTexts(Engine::Log::Level::Log)) {
        EXPECT_EQ(line.find("HotKey"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace Kestrova::Dev
