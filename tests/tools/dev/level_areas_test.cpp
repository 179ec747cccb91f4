#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/inject/signal_bus.h"
#include "engine/scene/object.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/area/level_main_view.h"
#include "game/levels/area/level_progress.h"
#include "game/levels/area/points_handler.h"
#include "game/levels/enemies_challenge.h"
#include "game/player/character/player_character_view.h"
#include "game_run.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Vortane::Game::EnemiesController;
using Vortane::Game::ILevelViewProvider;
using Vortane::Game::LevelMainView;
using Vortane::Game::Point;

/// What one shipped level showed when the game's own chains started it.
struct Started {
    std::string area;
    bool playerUnderArea = false;
    std::size_t points = 0;
    int enemies = 0;
    int waitingEnemies = 0;
    std::vector<std::string> heading;
};

/// From home into level `number` with a weapon just stored, as the crafting desk stores it; what the level looks
/// like once its start has been announced, and where the player heads in the second after.
Started Play(int number) {
    const Engine::Testing::TemporaryFolder folder;
    Started seen;
    Testing::RunGame(folder / "data", false, [number, &seen](Engine::Container& container) {
        auto& bus = container.Resolve<Engine::SignalBus>();
        bus.Subscribe<Vortane::Game::SwitchingToHome>([&container, &bus, number, left = false]() mutable {
            if (!std::exchange(left, true)) {
                container.Resolve<Vortane::Game::ILevelProvider>().MoveTo(number);
                container.Resolve<Vortane::Game::ICraftedWeaponsStorage>().AddNewWeapon({"PW_Fire"});
                bus.Fire<Vortane::Game::SwitchingToGame>();
            }
        });
        bus.Subscribe<Vortane::Game::PointChanged>([&seen](const Vortane::Game::PointChanged& signal) {
            seen.heading.push_back(signal.Current->GetObject().GetName());
        });
        bus.Subscribe<Vortane::Game::GameWindowCreated>([&container, &seen] {
            LevelMainView* view = container.Resolve<ILevelViewProvider>().CurrentLevel();
            ASSERT_NE(view, nullptr);
            seen.area = view->GetObject().GetName();
            seen.playerUnderArea =
                view->GetPlayer() != nullptr && view->GetPlayer()->GetObject().GetParent() == &view->GetObject();
            seen.points = view->GetPointsHandler().LevelPoints().size();
            for (EnemiesController* enemies : view->GetObject().GetComponentsInChildren<EnemiesController>()) {
                for (const auto& enemy : enemies->PointEnemies()) {
                    ++seen.enemies;
                    seen.waitingEnemies += enemy->Status == Vortane::Game::EnemyStatus::IsWaiting ? 1 : 0;
                }
            }
        });
    });
    return seen;
}

/// Each shipped level loads its own area behind the fader, makes the player under it and every point's enemies,
/// and sends the player off from the start point, without an error in the log.
TEST(LevelAreas, EachShippedLevelStartsFromHomeThroughTheGamesChains) {
    const std::vector<std::string> areas = {"Area_1", "Area_2", "Area_3", "Area_4"};
    const std::vector<std::size_t> points = {4, 5, 5, 4};
    for (int number = 1; number <= 4; ++number) {
        const Started seen = Play(number);
        SCOPED_TRACE(number);
        EXPECT_EQ(seen.area, areas[number - 1]);
        EXPECT_TRUE(seen.playerUnderArea);
        EXPECT_EQ(seen.points, points[number - 1]);
        EXPECT_GE(seen.enemies, 3);
        EXPECT_EQ(seen.waitingEnemies, 0) << "none waits before the player leaves the point before its own";
        ASSERT_GE(seen.heading.size(), 2U) << "the start, then on";
        EXPECT_EQ(seen.heading[0], "Start");
        EXPECT_EQ(seen.heading[1], "Meadow");
    }
}

}  // namespace
}  // namespace Kestrova::Dev
