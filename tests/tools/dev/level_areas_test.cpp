#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "engine/inject/signal_bus.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game/common/point.h"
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
        Testing::StartLevelFromHome(container, number);
        auto& bus = container.Resolve<Engine::SignalBus>();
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

/// Each shipped area loads behind the fader for the first level that plays it, makes the player under it and every
/// point's enemies, and sends the player off from the start point, without an error in the log.
TEST(LevelAreas, EachShippedAreaStartsFromHomeThroughTheGamesChains) {
    struct Case {
        int level;
        std::string area;
        std::size_t points;
        std::string first;
    };
    const std::vector<Case> cases = {
        {1, "Area_1", 4, "Meadow"},  {2, "Area_2", 5, "Meadow"},  {3, "Area_3", 5, "Meadow"},
        {4, "Area_4", 4, "Meadow"},  {5, "Area_5", 5, "Grove"},   {6, "Area_6", 5, "Hollow"},
        {7, "Area_7", 5, "Orchard"}, {8, "Area_8", 4, "Gate"},    {9, "Area_9", 5, "Clearing"},
        {10, "Area_10", 5, "Wall"},  {11, "Area_11", 5, "Drift"}, {12, "Area_12", 4, "Icefall"},
        {13, "Area_13", 5, "Pass"},  {14, "Area_14", 5, "Gate"},  {15, "Area_15", 5, "Lane"}};
    for (const Case& expected : cases) {
        const Started seen = Play(expected.level);
        SCOPED_TRACE(expected.area);
        EXPECT_EQ(seen.area, expected.area);
        EXPECT_TRUE(seen.playerUnderArea);
        EXPECT_EQ(seen.points, expected.points);
        EXPECT_GE(seen.enemies, 3);
        EXPECT_EQ(seen.waitingEnemies, 0) << "none waits before the player leaves the point before its own";
        ASSERT_GE(seen.heading.size(), 2U) << "the start, then on";
        EXPECT_EQ(seen.heading[0], "Start");
        EXPECT_EQ(seen.heading[1], expected.first);
    }
}

/// What is wrong with where each enemy of level `number` stands, seen from the point that it is fought from: the
/// player's eyes over the point, looking at the point's view target.
std::vector<std::string> EnemySightFaults(int number) {
    const Engine::Testing::TemporaryFolder folder;
    std::vector<std::string> faults;
    Testing::RunGame(folder / "data", false, [number, &faults](Engine::Container& container) {
        Testing::StartLevelFromHome(container, number);
        container.Resolve<Engine::SignalBus>().Subscribe<Vortane::Game::GameWindowCreated>([&container, &faults] {
            LevelMainView* view = container.Resolve<ILevelViewProvider>().CurrentLevel();
            ASSERT_NE(view, nullptr);
            Engine::Physics& physics = Engine::Physics::Current();
            const Engine::LayerMask ground{1};
            for (EnemiesController* enemies : view->GetObject().GetComponentsInChildren<EnemiesController>()) {
                Point* point = enemies->GetObject().GetComponentInParent<Point>();
                ASSERT_NE(point, nullptr) << enemies->GetObject().GetName();
                const Engine::Vector3 stand = enemies->GetObject().GetTransform().GetPosition();
                const Engine::Vector3 eyes = stand + Engine::Vector3(0.0F, 1.6F, 0.0F);
                Engine::Vector3 ahead = point->ViewTarget().GetPosition() - stand;
                ahead.y = 0.0F;
                ahead = glm::normalize(ahead);
                for (const auto& enemy : enemies->PointEnemies()) {
                    const Engine::Vector3 feet = enemy->GetObject().GetTransform().GetPosition();
                    const Engine::Object* placeholder = enemy->GetObject().GetParent();
                    const std::string name = point->GetObject().GetName() + "/" +
                                             (placeholder != nullptr ? placeholder : &enemy->GetObject())->GetName();
                    if (!physics.Raycast(feet + Engine::Vector3(0.0F, 0.5F, 0.0F), Engine::Vector3(0.0F, -1.0F, 0.0F),
                                         4.0F, ground, Engine::QueryTriggers::Ignore)) {
                        faults.push_back(name + " has no ground below it");
                    }
                    Engine::Vector3 towards = feet - stand;
                    towards.y = 0.0F;
                    const float distance = glm::length(towards);
                    if (distance < 2.5F || distance > 12.0F) {
                        faults.push_back(Engine::Format("{0} stands {1} m from its point", name, distance));
                    } else if (glm::dot(towards / distance, ahead) < 0.7F) {
                        faults.push_back(name + " stands off to the side of the point's view");
                    }
                    const Engine::Vector3 body = feet + Engine::Vector3(0.0F, 0.6F, 0.0F);
                    const float sight = glm::length(body - eyes);
                    if (physics.Raycast(eyes, (body - eyes) / sight, sight, ground, Engine::QueryTriggers::Ignore)) {
                        faults.push_back(name + " is hidden from its point");
                    }
                }
            }
        });
    });
    return faults;
}

/// Every enemy of every area can be seen and shot from the point where it is fought: it stands on ground, in front
/// of the player and within a missile's flight, and no ground or prop lies on the line from the player's eyes.
TEST(LevelAreas, EveryEnemyStandsOnGroundInSightOfItsPoint) {
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(EnemySightFaults(level), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace Kestrova::Dev
