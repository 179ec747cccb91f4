/*
 * Opens each shipped area scene over a camera scene and checks the authored data that the level
 * loop reads, then has the area make its enemies and checks where they stand. The suite writes the
 * camera scene once into a shared content copy, and the world of each case is built on that copy.
 * The test goes from the root's components to the order of the points, then to the saved lists and
 * last to the enemies. What is saved is read before the authoring operation runs again, so that
 * the two can be compared.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/combinators.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/common/enemies_controller.h"
#include "game/common/point.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/area/level_main_view.h"
#include "game/levels/area/level_points.h"
#include "game/levels/area/points_handler.h"
#include "game/levels/enemies_challenge.h"
#include "game/levels/flow/level_parents.h"
#include "game/levels/look/level_settings.h"
#include "game/player/player_world.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The shipped areas, each opened beside the level cameras as the game scene holds them.
class LevelContent : public ::testing::TestWithParam<int> {
protected:
    // The copy is shared by the suite, because gtest builds a new fixture for each parameter. The
    // camera scene is written before the first world is built on the copy.
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        content->Write("Scenes/ContentCameras.json",
                       R"({"roots": [{"name": "Cameras", "components": [{"type": "GameCamerasController"}]}]})");
    }
    static void TearDownTestSuite() { content.reset(); }

    Engine::Scene& Open(const std::string& name) {
        const Engine::SceneLoading loading = world.application->GetSceneLoader().LoadScene(name, {.additive = true});
        while (!loading.IsDone()) {
            world.Frames();
        }
        world.Frames();
        return *loading.GetTask().GetResult();
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    // Built from the static copy, so SetUpTestSuite() has to have run before a fixture is made.
    Testing::PlayerWorld world{*content};
};

std::unique_ptr<Testing::ContentCopy> LevelContent::content;

/// The area's first root carries its id and main view; it has two points or more, the first blocks nothing and the
/// last completes the level; the saved lists are those that the authoring operations give; and every point's
/// enemies are made from their placeholders, on the ground, with their controller where the player stands.
TEST_P(LevelContent, AnAreaIsAuthoredAndPlayableAsTheLevelLoopNeedsIt) {
    // The parameter 3 gives "Area_3", which is both the scene's name and the id expected on its
    // root.
    const std::string id = "Area_" + std::to_string(GetParam());
    Open("ContentCameras");
    Engine::Scene& scene = Open(id);
    Engine::Object& root = scene.GetRoot(0);
    ASSERT_NE(root.GetComponent<PrefabArea>(), nullptr);
    EXPECT_EQ(root.GetComponent<PrefabArea>()->GetAreaId(), id);
    LevelMainView* view = root.GetComponent<LevelMainView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->settingsTuner.Get(), nullptr) << "the area takes a look as its level is prepared";
    EXPECT_FALSE(view->settingsTuner->settingsOrder.empty());

    PointsHandler& handler = view->GetPointsHandler();
    // A copy of the list, so it still holds the authored order after UpdatePoints() has worked on
    // the handler.
    const std::vector<Engine::Ref<Point>> saved = handler.LevelPoints();
    ASSERT_GE(saved.size(), 2U);
    EXPECT_EQ(&handler.InitialPoint(), saved.front().Get());
    EXPECT_TRUE(saved.front()->IsEmpty()) << "the first point blocks nothing";
    ASSERT_NE(handler.CompletionPoint(), nullptr);
    EXPECT_EQ(handler.CompletionPoint()->finish.Get(), saved.back().Get()) << "the last point completes the level";

    // Gathered by the same index as `saved`, and before UpdatePoints(), so that each list can be
    // compared with its own point's afterwards.
    std::vector<std::vector<Engine::Ref<PointChallenge>>> challenges;
    for (const Engine::Ref<Point>& point : saved) {
        challenges.push_back(point->ChallengesController()->challenges);
    }
    handler.UpdatePoints();
    ASSERT_EQ(handler.LevelPoints(), saved) << "in hierarchy order";
    for (std::size_t index = 0; index < saved.size(); ++index) {
        // Ids follow the place in the list from zero: three points have 0, 1 and 2.
        EXPECT_EQ(saved[index]->Id(), static_cast<int>(index)) << saved[index]->GetObject().GetName();
        EXPECT_EQ(saved[index]->ChallengesController()->challenges, challenges[index])
            << saved[index]->GetObject().GetName();
    }

    // The enemies are looked at below, so the work that makes them has to end first.
    ASSERT_TRUE(world.RunUntil(view->InitializePoints(), 10.0));
    int enemies = 0;
    for (const Engine::Ref<Point>& point : saved) {
        for (EnemiesController* controller : point->GetObject().GetComponentsInChildren<EnemiesController>()) {
            EXPECT_LT(glm::distance(controller->GetTransform().GetPosition(), point->GetTransform().GetPosition()),
                      0.01F)
                << point->GetObject().GetName();
            EXPECT_EQ(controller->PointEnemies().size(), controller->EnemiesPlaceholders.size())
                << point->GetObject().GetName();
            for (const Engine::Ref<EnemyCharacterView>& enemy : controller->PointEnemies()) {
                ASSERT_TRUE(enemy);
                const Engine::Vector3 at = enemy->GetTransform().GetPosition();
                // An enemy left at its parent's height gives a difference of 0 and fails; a move
                // up or down passes.
                EXPECT_GT(std::abs(at.y - enemy->GetTransform().GetParent()->GetPosition().y), 1e-4F)
                    << enemy->GetObject().GetPath() << " was put on the ground near its placeholder";
                ++enemies;
            }
        }
    }
    // Counted over the whole area, so a single point may have no enemies. Without this, an area
    // with no controllers would pass the loops above unchecked.
    EXPECT_GE(enemies, 3);
}

// Each number opens one area, so a new area is checked once its number is added here.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelContent, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace Kestrova::Vortane::Game
