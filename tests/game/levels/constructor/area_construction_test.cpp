/*
 * Checks the tools that help to build an area: the strokes drawn over its structure, the laying of
 * coins, the camera's boxes and the skybox helper. Most tests place a few points or enemies by
 * hand in a test world, call the tool directly and compare the result with worked numbers, without
 * running a frame. Two tests start a whole application instead, one because the overlay depends on
 * the build and one because the skybox is set as the object is made. The last test checks the
 * jump's arithmetic alone.
 */
#include "game/levels/constructor/area_construction.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/modules.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/render/debug_lines.h"
#include "engine/render/lighting.h"
#include "engine/render/occlusion_area.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/common/enemies_controller.h"
#include "game/common/point.h"
#include "game/levels/area/points_handler.h"
#include "game/levels/enemies_challenge.h"
#include "game/player/character/player_movement.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Game {
namespace {

using Vortane::AddTypes;

/// An area's tree built by hand, drawn without running a frame.
class AreaStructure : public ::testing::Test {
protected:
    AreaStructure() : root(test.world.CreateObject("Area")) {
        // Values that make the drawing easy to work out: strokes lie 3 above their objects, a jump
        // is drawn in 4 pieces, and a linear curve gives it straight sides. With power 5 at
        // distance 20, a jump of length d rises 5 × d / 20.
        settings->drawingHeight = 3.0F;
        settings->curveDrawingPointsCount = 4;
        settings->jumpingCurve = Engine::Curve::Linear();
        movement->referenceJumpPower = 5.0F;
        movement->referenceDistance = 20.0F;
        // The visualizer stands outside the area's tree and reaches it through scoreParent, so its
        // own object is not part of what it draws.
        visualizer = &test.world.CreateObject("Structure").AddComponent<AreaStructureVisualizer>();
        visualizer->scoreParent = Engine::Ref<Engine::Transform>(&root.GetTransform());
        visualizer->settings = settings;
        visualizer->movementSettings = movement;
    }

    Engine::Object& Place(const std::string& name, Engine::Vector3 at, Engine::Object& parent) {
        Engine::Object& object = test.world.CreateObject(name, &parent);
        object.GetTransform().SetPosition(at);
        return object;
    }

    /// How many strokes of each colour a frame draws: lines, and spheres apart.
    std::map<std::string, int> Count(bool spheres) const {
        // Colours are turned into names so that a failed comparison can be read. The six colours
        // have to differ from one another: a stroke whose colour has two names would be counted
        // under both.
        const std::map<std::string, Engine::Color> names{
            {"white", settings->pointsConnectionColor},  {"cyan", settings->viewsConnectionColor},
            {"green", settings->controllersColor},       {"red", settings->zeroConnectionColor},
            {"yellow", settings->singleConnectionColor}, {"magenta", settings->multiConnectionColor}};
        std::map<std::string, int> counts;
        for (const OverlayStroke& stroke : visualizer->CollectStrokes()) {
            // A radius above zero marks a sphere and any other stroke is a line; the kind that was
            // not asked for is skipped.
            if ((stroke.radius > 0.0F) != spheres) {
                continue;
            }
            for (const auto& [name, color] : names) {
                if (stroke.color == color) {
                    // A name enters the map with its first stroke, so the expected maps leave out
                    // colours that are not drawn and do not list them with 0.
                    ++counts[name];
                }
            }
        }
        return counts;
    }

    // The world is declared before `root`, because the reference is bound to an object that this
    // world makes.
    Engine::Testing::TestWorld test;
    Engine::Object& root;
    std::shared_ptr<AreaStructureVisualizerSettings> settings = std::make_shared<AreaStructureVisualizerSettings>();
    std::shared_ptr<PlayerMovementSettings> movement = std::make_shared<PlayerMovementSettings>();
    AreaStructureVisualizer* visualizer = nullptr;
};

TEST_F(AreaStructure, EachEnemyIsJoinedToTheControllersThatRegisterItAndToAParentThatDoesNot) {
    // The route is switched off, so that only the strokes of the enemies and their controllers are
    // counted.
    settings->visualizeTransitions = false;
    auto& parent = Place("Parent", {0, 0, 0}, root).AddComponent<EnemiesController>();
    auto& other = Place("Other", {4, 0, 0}, root).AddComponent<EnemiesController>();
    auto& shared = Place("Shared", {1, 0, 2}, parent.GetObject()).AddComponent<EnemyPlaceholder>();
    Place("Stray", {2, 0, 2}, parent.GetObject()).AddComponent<EnemyPlaceholder>();
    auto& single = Place("Single", {3, 0, 2}, parent.GetObject()).AddComponent<EnemyPlaceholder>();
    Place("Orphan", {5, 0, 2}, root).AddComponent<EnemyPlaceholder>();
    // Registration goes by these lists and not by the tree: Single is a child of Parent, yet only
    // Other registers it.
    parent.EnemiesPlaceholders = {Engine::Ref<EnemyPlaceholder>(&shared)};
    other.EnemiesPlaceholders = {Engine::Ref<EnemyPlaceholder>(&shared), Engine::Ref<EnemyPlaceholder>(&single)};

    // Shared: two magenta lines and no cyan one, since its parent registers it first. Stray: a red mark and a cyan
    // line to its parent. Single: a yellow line to the other controller and a cyan one to its parent. Orphan: a red
    // mark for no registration and another for no parent.
    EXPECT_EQ(Count(false),
              (std::map<std::string, int>{{"green", 2}, {"magenta", 2}, {"red", 3}, {"cyan", 2}, {"yellow", 1}}));
    // Each mark has a sphere as well as a line: two green ones for the controllers, and three red
    // ones, one for Stray and two for Orphan.
    EXPECT_EQ(Count(true), (std::map<std::string, int>{{"green", 2}, {"red", 3}}));
    for (const OverlayStroke& stroke : visualizer->CollectStrokes()) {
        if (stroke.color == settings->multiConnectionColor) {
            // Shared stands at (1, 0, 2), so its lines start at 0 + 3 in height.
            EXPECT_EQ(stroke.from, Engine::Vector3(1, 3, 2)) << "connections are drawn at the drawing height";
        }
    }
}

TEST_F(AreaStructure, TheRouteRunsStraightOrJumpsInAnArcAndEachPointLooksAtItsViewTarget) {
    settings->visualizeEnemies = false;
    auto& handler = root.AddComponent<PointsHandler>();
    auto& start = Place("Start", {0, 0, 0}, root).AddComponent<Point>();
    auto& run = Place("Run", {0, 0, 10}, root).AddComponent<Point>();
    auto& jump = Place("Jump", {0, -2, 30}, root).AddComponent<Point>();
    // The movement type belongs to the point that is reached: Run's type shapes the way from Start
    // to Run, and Jump's the way from Run to Jump.
    run.targetMovementType = MovementType::Running;
    jump.targetMovementType = MovementType::Jumping;
    start.viewTarget = Engine::Ref<Engine::Transform>(&Place("StartView", {0, 1, 5}, root).GetTransform());
    // The route follows the order of this list.
    handler.progressPoints = {Engine::Ref<Point>(&start), Engine::Ref<Point>(&run), Engine::Ref<Point>(&jump)};

    // White is one straight line for the run and four pieces for the jump, as
    // curveDrawingPointsCount is 4.
    EXPECT_EQ(Count(false), (std::map<std::string, int>{{"white", 1 + 4}, {"cyan", 2 + 2}}));
    // Keeps the end of each white stroke in drawing order. Entry 0 is the end of the run and
    // entries 1 to 4 are the ends of the jump's pieces, so entry 2 is half way through the jump
    // and entry 4 is where it lands.
    std::vector<Engine::Vector3> arc;
    for (const OverlayStroke& stroke : visualizer->CollectStrokes()) {
        if (stroke.color == settings->pointsConnectionColor) {
            arc.push_back(stroke.to);
        }
    }
    ASSERT_EQ(arc.size(), 5U);
    // A 20.1 m jump rises 5 × 20.1 / 20 over the higher end, at half way, and lands on the next point.
    const float rise = 5.0F * glm::length(Engine::Vector3(0, -2, 20)) / 20.0F;
    // Run is the higher end, at 0, so the top is at the drawing height plus the rise: 3 + 5.02, or
    // about 8.02.
    EXPECT_NEAR(arc[2].y, 3.0F + rise, 1e-4F);
    // Half way between z 10 and z 30.
    EXPECT_NEAR(arc[2].z, 20.0F, 1e-4F);
    // Jump stands at -2, which the drawing height lifts to 1.
    EXPECT_NEAR(arc[4].y, 3.0F - 2.0F, 1e-4F);
    EXPECT_NEAR(arc[4].z, 30.0F, 1e-4F);
}

TEST_F(AreaStructure, CoinsAreLaidFromAPointTowardsTheNextOne) {
    auto& handler = root.AddComponent<PointsHandler>();
    auto& first = Place("First", {0, 0, 0}, root).AddComponent<Point>();
    auto& second = Place("Second", {0, 0, 4}, root).AddComponent<Point>();
    // Placed one unit beside the route, so that the results show which place each value is
    // measured from.
    auto& coins = Place("Coins", {1, 0, 0}, root).AddComponent<PointCoinsEditor>();
    handler.progressPoints = {Engine::Ref<Point>(&first), Engine::Ref<Point>(&second)};
    // The coins' parent is the editor's own object, so both are at (1, 0, 0).
    coins.coinsParent = Engine::Ref<Engine::Transform>(&coins.GetTransform());

    coins.point = Engine::Ref<Point>(&first);
    EXPECT_EQ(coins.GetNextPoint(), &second);
    const Engine::Vector3 direction = coins.GetDirection();
    // The direction runs from point to point and has length 1: the step (0, 0, 4) becomes (0, 0,
    // 1). Measured from the coins at x 1, it would lean to the side.
    EXPECT_EQ(direction, Engine::Vector3(0, 0, 1));
    // The first coin lies 2 along the direction from the coins' place, which keeps its x of 1. The
    // test sets no distances, so this 2 and the step of 0.5 below are the component's defaults.
    EXPECT_EQ(coins.GetStartPosition(direction), Engine::Vector3(1, 0, 2));
    EXPECT_EQ(coins.GetNextCoinPosition({1, 0, 2}, direction), Engine::Vector3(1, 0, 2.5F));

    coins.point = Engine::Ref<Point>(&second);
    EXPECT_EQ(coins.GetNextPoint(), nullptr) << "the last point leads nowhere";
    // With no next point the direction is zero, so adding it moves nothing.
    EXPECT_EQ(coins.GetDirection(), Engine::Vector3(0.0F));
}

TEST_F(AreaStructure, EachStepOfTheRouteGetsABoxForTheCameraAndMakingThemAgainReplacesTheOld) {
    auto& handler = root.AddComponent<PointsHandler>();
    auto& from = Place("From", {0, 0, 0}, root).AddComponent<Point>();
    auto& to = Place("To", {10, 0, 0}, root).AddComponent<Point>();
    handler.progressPoints = {Engine::Ref<Point>(&from), Engine::Ref<Point>(&to)};
    Engine::Object& boxes = Place("Boxes", {0, 0, 0}, root);
    // A child that the maker did not make: it has to go as well, or the first pass would count
    // two.
    Place("Stale", {0, 0, 0}, boxes);
    auto& maker = root.AddComponent<OcclusionAreasMaker>();
    maker.areaPointsHandler = Engine::Ref<PointsHandler>(&handler);
    maker.occlusionAreasParent = Engine::Ref<Engine::Transform>(&boxes.GetTransform());

    // The first pass has to clear the stale child and the second the box of the first. No frame
    // runs between the call and the count, so the old children must have left the parent by the
    // time RecreateAreas() returns.
    for (int pass = 0; pass < 2; ++pass) {
        maker.RecreateAreas();
        ASSERT_EQ(boxes.GetChildCount(), 1U) << "pass " << pass;
        const Engine::Object& made = boxes.GetChild(0);
        EXPECT_EQ(made.GetName(), "Area From::To");
        const auto* area = made.GetComponent<Engine::OcclusionArea>();
        ASSERT_NE(area, nullptr);
        // The centre is half way between the points, at x 5, and 0.75 above them.
        EXPECT_EQ(area->center, Engine::Vector3(5.0F, 0.75F, 0.0F));
        // The way is 10 long and the box 11, so it reaches from x -0.5 to 10.5, half a unit past
        // each point. In height it goes from -0.5 to 2.
        EXPECT_EQ(area->size, Engine::Vector3(11.0F, 2.5F, 1.0F));
    }
}

/// An area of two points with its visualizer, in a headless application of the given build.
std::size_t LinesOfAFrame(Engine::Identity identity) {
    // Declared before the application, so the folder is removed only after the application has
    // ended.
    const Engine::Testing::TemporaryFolder folder;
    Engine::WriteFile(folder / "content" / "Drawn.json", R"({"name": "Area", "id": "area", "components": [
        {"type": "PointsHandler", "progressPoints": ["#a", "#b"]},
        {"type": "AreaStructureVisualizer", "scoreParent": "#area", "settings": {"type": "AreaStructureVisualizerSettings"}}],
      "children": [{"name": "A", "id": "a", "components": [{"type": "Point", "targetMovementType": "None"}]},
                   {"name": "B", "id": "b", "position": [0, 0, 5],
                    "components": [{"type": "Point", "targetMovementType": "Running"}]}]})");
    Engine::Application application(Engine::ApplicationOptions{
        .contentFolder = folder / "content",
        .dataFolder = folder / "data",
        .identity = identity,
        .seed = 1,
        .clock = Engine::ClockKind::Virtual,
        .addTypes = AddTypes,
    });
    Engine::Resources::LoadTemplate<AreaStructureVisualizer>("Drawn").Instantiate();
    // The list of lines is static, so it outlives an application. It is emptied here so that only
    // the lines of the one frame count, and again after the count so that nothing passes to the
    // next call.
    Engine::DebugLines::Clear();
    application.RunFrame();
    const std::size_t count = Engine::DebugLines::GetLines().size();
    Engine::DebugLines::Clear();
    return count;
}

TEST(AreaStructureOverlay, DrawsInTheDevelopersBuildAndNeverInThePlayers) {
    const Engine::Testing::LogCapture log;
    // The same content has to draw something here, which shows that the zero below comes from the
    // build and not from an empty area.
    EXPECT_GT(LinesOfAFrame(Engine::Identity::Developer()), 0U);
    EXPECT_EQ(LinesOfAFrame(Engine::Identity::Player()), 0U);
}

TEST(AreaConstruction, TheHelperGivesItsSceneItsSkyboxAsItIsMade) {
    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    // The material names a top and a horizon colour but no bottom one, which leaves the bottom to
    // the environment's own value.
    Engine::WriteFile(folder / "content" / "Helped.json", R"({"name": "Area", "components": [
        {"type": "AreaConstructionHelper",
         "material": {"type": "Material", "parameters": {"skyTop": "#FF0000", "skyHorizon": "#00FF00"}}}]})");
    Engine::Application application(Engine::ApplicationOptions{
        .contentFolder = folder / "content", .dataFolder = folder / "data", .addTypes = AddTypes});
    // No frame runs after this, so the colours have to be set while the object is being made.
    Engine::Resources::LoadTemplate<AreaConstructionHelper>("Helped").Instantiate();
    const Engine::Environment* environment = Engine::Environment::Find();
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->GetSkyTop(), Engine::Color(1, 0, 0));
    EXPECT_EQ(environment->GetSkyHorizon(), Engine::Color(0, 1, 0));
    EXPECT_EQ(environment->GetSkyBottom(), environment->skyBottom) << "a colour the skybox lacks is the environment's";
}

TEST(AreaStructureSettings, AJumpRisesToItsTopAtHalfWayFromEitherEnd) {
    const Engine::Curve linear = Engine::Curve::Linear();
    // A quarter of the way from 2 to 6: 2 + 4 × 0.25 = 3.
    EXPECT_FLOAT_EQ(AreaStructureVisualizerSettings::Evaluate(2.0F, 6.0F, linear, 0.25F), 3.0F);
    // The top is the higher end plus the rise, 2 + 1 = 3. At 0.25 the first half is half done, so
    // the height is half way from 0 to 3.
    EXPECT_FLOAT_EQ(AreaStructureVisualizerSettings::EvaluateY(0.0F, 2.0F, 1.0F, linear, 0.25F), 1.5F);
    EXPECT_FLOAT_EQ(AreaStructureVisualizerSettings::EvaluateY(0.0F, 2.0F, 1.0F, linear, 0.5F), 3.0F);
    // The second half goes down from 3 to the end at 2, and at 0.75 it is half done, which gives
    // 2.5.
    EXPECT_FLOAT_EQ(AreaStructureVisualizerSettings::EvaluateY(0.0F, 2.0F, 1.0F, linear, 0.75F), 2.5F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
