/*
 * Checks how a level player picks the enemy to aim at. A real player supplies the selector, and
 * enemies made from a content template are put on a stand-alone point in a known order with a
 * status set by hand. The selector sees them only after a test hands it that point's controller.
 */
#include "game/player/character/player_target_selector.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/scene/object.h"
#include "game/common/enemies_controller.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/player_world.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

class TargetSelector : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content = std::make_unique<Testing::ContentCopy>(); }
    static void TearDownTestSuite() { content.reset(); }

    TargetSelector() {
        PlayerCharacterView& player = world.BuildLevelPlayer("PW_Fire");
        // Comes from the player's own template. The first test checks it for null before use.
        selector = player.GetObject().GetComponent<PlayerTargetSelector>();
        // Not given to the selector here, so that the case of no point at all can be tested first.
        point = &Engine::CreateObject("Point").AddComponent<EnemiesController>();
    }

    EnemyCharacterView& Enemy(const char* name, Vector3 at, EnemyStatus status) {
        auto& enemy = Engine::Resources::LoadTemplate<EnemyCharacterView>("Characters/Imp/ImpEnemy")
                          .Instantiate({.position = at});
        enemy.GetObject().SetName(name);
        // Set directly, without running whatever leads to it in play, so a test can have any mix
        // of waiting, active and dead enemies.
        enemy.Status = status;
        // The order of these calls is the point's order, which decides between enemies at equal
        // distance.
        point->AddPointEnemy(enemy);
        return enemy;
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    Testing::PlayerWorld world{*content};
    PlayerTargetSelector* selector = nullptr;
    EnemiesController* point = nullptr;
};

std::unique_ptr<Testing::ContentCopy> TargetSelector::content;

TEST_F(TargetSelector, FindsNoEnemyWithoutAPointWithoutEnemiesOrWithoutActiveOnes) {
    ASSERT_NE(selector, nullptr);
    // The three checks build on each other: no controller, then one without enemies, then one
    // whose enemies are waiting or dead. Each must give null.
    EXPECT_EQ(selector->GetTheNearestEnemy(), nullptr) << "no point followed";
    selector->currentPointEnemiesController = *point;
    EXPECT_EQ(selector->GetTheNearestEnemy(), nullptr) << "no enemies";
    Enemy("Waiting", {0, 0, 2}, EnemyStatus::IsWaiting);
    Enemy("Dead", {0, 0, 3}, EnemyStatus::IsDead);
    EXPECT_EQ(selector->GetTheNearestEnemy(), nullptr) << "none active";
}

TEST_F(TargetSelector, TheNearestActiveEnemyWinsAndOfEquallyNearOnesTheFirstInThePointsOrder) {
    selector->currentPointEnemiesController = *point;
    // At distance 1 it would win on distance alone, so status has to be looked at first. Among the
    // active ones, 9 loses to the two at 4, and Left was added before Right.
    Enemy("Closest but waiting", {0, 0, 1}, EnemyStatus::IsWaiting);
    Enemy("Far", {0, 0, 9}, EnemyStatus::IsActive);
    EnemyCharacterView& left = Enemy("Left", {-4, 0, 0}, EnemyStatus::IsActive);
    Enemy("Right", {4, 0, 0}, EnemyStatus::IsActive);
    world.Frames(1);
    EXPECT_EQ(selector->GetTheNearestEnemy(), &left);
    // The search also logs the name of the enemy it chose.
    EXPECT_TRUE(world.log.Contains(Engine::Log::Level::Log, "Left"));
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
