#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/inject/signal_bus.h"
#include "game/common/level.h"
#include "game/common/level_configs.h"
#include "game/common/level_signals.h"
#include "game/common/level_state.h"
#include "game_run.h"
#include "services/saves/save_packer.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Testing::RunGame;
using Vortane::Game::IAttemptProvider;
using Vortane::Game::ILevelProvider;
using Vortane::Game::ILevelStateProvider;
using Vortane::Game::LevelBasedConfigs;
using Vortane::Game::LevelState;
using Vortane::Game::OrderedLevel;
using Vortane::Game::OrderedLevelType;

/// What a save file says of the level and the attempts, as "level overall attempt".
std::string SavedProgress(const std::filesystem::path& data) {
    const Vortane::Services::SavePacker packer{Vortane::Services::SaveKeySettings()};
    const Engine::Json document = packer.Unpack(Engine::ReadFile(data / "save.dat"));
    return Engine::Format("{0} {1} {2}", document["LevelSave"]["Level"].GetInteger(),
                          document["LastAttemptSave"]["OverallStartedLevels"].GetInteger(),
                          document["LastAttemptSave"]["Attempt"].GetInteger());
}

/// The level's number, its config's id and its place in the order.
std::string Current(Engine::Container& container) {
    const Vortane::Game::Level& level = container.Resolve<ILevelProvider>().GetCurrentLevel();
    const OrderedLevel& order = level.Config->Order;
    return Engine::Format("{0} {1} {2} {3}", level.LevelNumber, level.Config->LevelId, order.OrderType,
                          order.LoopNumber);
}

/// The shipped order plays the tutorial, then the thirty-nine main levels, and loops from the eleventh level on. A
/// first start plays level 1; the level's signals move the state and the attempts, each move and count is saved through
/// the game's own save, and the next start finds them again.
TEST(LevelRestart, TheLevelAndItsAttemptsAreSavedAndFoundAgain) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    // The level signals are fired here without an area loaded, so each start logs that it finds no level to start.
    const Engine::Testing::LogCapture log;
    RunGame(data, true, [](Engine::Container& container) {
        EXPECT_EQ(container.Resolve<LevelBasedConfigs>().LevelConfigs.size(), 40U) << "the shipped levels";
        EXPECT_EQ(Current(container), "1 Level_1 Tutorial 1");
        EXPECT_EQ(container.Resolve<ILevelProvider>().GetCurrentLevel().Config->AreaId, "Area_1");
        auto& bus = container.Resolve<Engine::SignalBus>();
        auto& state = container.Resolve<ILevelStateProvider>();
        EXPECT_EQ(state.GetCurrentState(), LevelState::None);
        bus.Fire<Vortane::Game::LevelStarted>();
        EXPECT_EQ(state.GetCurrentState(), LevelState::Started);
        bus.Fire<Vortane::Game::LevelCompleted>();
        container.Resolve<ILevelProvider>().MoveToNext();
        bus.Fire<Vortane::Game::LevelStarted>();
        bus.Fire<Vortane::Game::LevelFailed>();
        bus.Fire<Vortane::Game::LevelStarted>();
        EXPECT_EQ(container.Resolve<IAttemptProvider>().GetCurrentAttempt(), 2);
    });
    for (const std::string& error : log.GetTexts(Engine::Log::Level::Error)) {
        EXPECT_TRUE(error.find("No level view has been found") != std::string::npos ||
                    error.find("LevelStarted") != std::string::npos)
            << error;
    }
    EXPECT_EQ(SavedProgress(data), "2 3 2");

    RunGame(data, false, [](Engine::Container& container) {
        EXPECT_EQ(Current(container), "2 Level_2 Main 1");
        EXPECT_EQ(container.Resolve<IAttemptProvider>().GetOverallStartedLevels(), 3);
        EXPECT_EQ(container.Resolve<IAttemptProvider>().GetCurrentAttempt(), 2);
        EXPECT_EQ(container.Resolve<ILevelStateProvider>().GetCurrentState(), LevelState::None)
            << "the state is not saved";
        container.Resolve<ILevelProvider>().MoveTo(75);
    });
    EXPECT_EQ(SavedProgress(data), "75 3 2");

    RunGame(data, false, [](Engine::Container& container) { EXPECT_EQ(Current(container), "75 Level_15 Looped 2"); });
}

/// Remote values that break the rules of the level configuration are each refused with an error that names the key
/// and the field; the shipped values serve in their place, and the saved level is played on.
TEST(LevelRestart, BadRemoteValuesAreRefusedByKeyAndFieldAndTheShippedOnesServe) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    RunGame(data, false, [](Engine::Container& container) { container.Resolve<ILevelProvider>().MoveTo(3); });
    // A cached value without meta would stand for good, in front of any remote one.
    std::filesystem::remove(data / "cache.dat");

    Engine::Json values = Engine::Json::Object();
    values.Set("levels_order", R"({"CyclingEnabled": true, "CyclingStartNumber": 9, "MainLevelsOrder": ["Level_2"]})");
    values.Set("levels_settings", R"({"LevelFailDelay": "soon"})");
    values.Set("level_world_1", R"([{"LevelId": "Level_1"}, {"LevelId": "Level_3", "EnemyHealthMultiplier": -2}])");
    Engine::Json remote = Engine::Json::Object();
    remote.Set("delay", 0.0);
    remote.Set("values", std::move(values));
    Engine::Json services = Engine::Json::Object();
    services.Set("remoteConfig", std::move(remote));
    const Engine::Testing::LogCapture log;
    RunGame(
        data, true,
        [](Engine::Container& container) {
            EXPECT_EQ(Current(container), "3 Level_3 Main 1");
            const auto& configs = container.Resolve<LevelBasedConfigs>();
            EXPECT_FLOAT_EQ(configs.LevelSettings.LevelFailDelay, 1.5F);
            ASSERT_EQ(configs.LevelConfigs.size(), 40U);
            EXPECT_FLOAT_EQ(configs.LevelConfigs[2].EnemyHealthMultiplier, 1.2F);
        },
        std::move(services));
    for (const std::string_view fault :
         {"levels_order: CyclingStartNumber: 9 is not the place of one of the 1 main levels",
          "levels_settings: LevelFailDelay: Expected a number",
          "level_: [1].EnemyHealthMultiplier: -2.0 would leave"}) {
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, fault)) << fault;
    }
    EXPECT_FALSE(log.Contains(Engine::Log::Level::Error, "secondary (!!!)")) << "the shipped values read";
    EXPECT_EQ(SavedProgress(data), "3 0 0");
}

}  // namespace
}  // namespace Kestrova::Dev
