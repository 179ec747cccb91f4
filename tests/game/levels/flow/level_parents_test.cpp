/*
 * Puts the three kinds of level parent through the same interface and checks when areas are
 * loaded, kept, unloaded and destroyed, and then the builder and the validator that work on area
 * templates. Make builds a new world over the named areas, opens the host scene of one kind and
 * takes the parent that registered itself there. Tests run the parent's tasks to their end with
 * Run, or read the error with Failure, and compare the area, the active scene and the number of
 * loads. Make has to come first, and calling it again invalidates whatever was taken from the
 * world before.
 */
#include "game/levels/flow/level_parents.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/task.h"
#include "engine/core/errors.h"
#include "engine/scene/object.h"
#include "game/common/level_signals.h"
#include "game/levels/flow/level_flow_world.h"
#include "game/levels/flow/levels_validator.h"

namespace Kestrova::Vortane::Game {
namespace {

/// One kind of level parent in its host scene, over levels L1 to L3 whose areas the test names.
class LevelParents : public ::testing::Test {
protected:
    // The content is written once and shared, so a test that adds a file to it has to take the
    // file away again.
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        Testing::WriteFlowContent(*content);
    }
    static void TearDownTestSuite() { content.reset(); }

    // Clears the old world before building the next, so that two never exist side by side when a
    // test calls this in a loop. `host` and `parent` point into the world and are set anew each
    // time.
    void Make(const std::string& parentType, std::vector<std::string> areas) {
        flow.reset();
        flow = std::make_unique<Testing::LevelFlowWorld>(*content, std::move(areas));
        // The kind is part of the scene's name: "PrefabLevelParent" opens
        // "FlowHostPrefabLevelParent".
        host = &flow->Open("FlowHost" + parentType);
        parent = flow->Resolve<ILevelParentProvider>().GetLevelParent();
        ASSERT_NE(parent, nullptr) << parentType << " registers itself";
    }
    // Numbers start at 1. Asking for a level also makes it the current one.
    Level& LevelOf(int number) {
        flow->Resolve<ILevelProvider>().MoveTo(number);
        return flow->Resolve<ILevelProvider>().GetCurrentLevel();
    }
    /// Runs the task to its end and rethrows its failure.
    void Run(const Engine::Task<>& task) {
        // The result is only asked for once the task has ended; a task that is still running fails
        // the test here.
        ASSERT_TRUE(flow->world.RunUntil(task)) << "the task did not end";
        task.GetResult();
    }
    // Counts since the world was built, so loads add up over a test and are not reset by
    // unloading.
    int Loads(const std::string& scene) const { return static_cast<int>(std::ranges::count(flow->loads, scene)); }
    std::string ActiveScene() { return flow->GetWorld().GetActiveScene().GetName(); }
    // Gives the error's text, or "no failure" if the task ended well. An exception that is not an
    // Engine::Error goes through to the test.
    std::string Failure(const Engine::Task<>& task) {
        flow->world.RunUntil(task);
        try {
            task.GetResult();
        } catch (const Engine::Error& error) {
            return error.what();
        }
        return "no failure";
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    std::unique_ptr<Testing::LevelFlowWorld> flow;
    Engine::Scene* host = nullptr;
    ILevelParent* parent = nullptr;
};

std::unique_ptr<Testing::ContentCopy> LevelParents::content;

TEST_F(LevelParents, TheCatalogueParentActivatesAPreloadedAreaWithoutLoadingItAgainAndUnloadsItOnce) {
    Make("AddressableSceneLevelParent", {"FlowArea1", "FlowArea2"});
    const Engine::Task<> early = parent->TryCleanUp();
    EXPECT_TRUE(early.IsCompleted()) << "nothing to clean up before a level";

    // Preloading fetches the area but creates no scene and sets no area; that is left to SetLevel.
    Run(parent->PreloadLevel(LevelOf(1)));
    EXPECT_EQ(flow->GetWorld().FindScene("FlowArea1"), nullptr) << "preloaded, not yet built";
    EXPECT_EQ(parent->GetArea(), nullptr);
    Run(parent->SetLevel(LevelOf(1)));
    ASSERT_NE(parent->GetArea(), nullptr);
    EXPECT_EQ(parent->GetArea()->GetAreaId(), "FlowArea1");
    // The preload and the activation together make one load.
    EXPECT_EQ(Loads("FlowArea1"), 1);
    EXPECT_EQ(ActiveScene(), "FlowArea1");

    const Engine::Task<> first = parent->TryCleanUp();
    // Called before the first clean-up has been run to its end. It returns a finished task instead
    // of waiting for the first or unloading the scene again.
    const Engine::Task<> second = parent->TryCleanUp();
    EXPECT_TRUE(second.IsCompleted()) << "the second has nothing left to unload";
    Run(first);
    EXPECT_EQ(flow->GetWorld().FindScene("FlowArea1"), nullptr);
    EXPECT_EQ(parent->GetArea(), nullptr);
    // With the area gone, the active place falls back to the host scene.
    EXPECT_EQ(ActiveScene(), host->GetName());

    Run(parent->SetLevel(LevelOf(2)));
    EXPECT_EQ(parent->GetArea()->GetAreaId(), "FlowArea2") << "loaded without a preload";
    // Area 2 is still in place during this preload; it is SetLevel that removes it.
    Run(parent->PreloadLevel(LevelOf(1)));
    Run(parent->SetLevel(LevelOf(1)));
    EXPECT_EQ(flow->GetWorld().FindScene("FlowArea2"), nullptr) << "the area before went first";
    EXPECT_EQ(parent->GetArea()->GetAreaId(), "FlowArea1");
    // Once for each time the level was set: the first visit's scene was unloaded, so the second
    // needs a load of its own.
    EXPECT_EQ(Loads("FlowArea1"), 2);
}

TEST_F(LevelParents, AnAreaThatCannotBeLoadedFailsNamingItAndLeavesNothingLoaded) {
    struct Case {
        std::string areaId;
        std::string failure;
    };
    // The three ways to fail: no such scene, an id that would lead out of the content folder, and
    // a scene that loads but holds no area.
    const std::vector<Case> cases = {
        {"FlowMissing", "The area FlowMissing could not be loaded"},
        {"../Scenes/Game", "\"..\" leaves the content folder"},
        {"FlowBare", "The first root of the area scene FlowBare has no PrefabArea."},
    };
    for (const std::string& kind : {std::string("AddressableSceneLevelParent"), std::string("SceneLevelParent")}) {
        std::vector<std::string> areas;
        for (const Case& each : cases) {
            areas.push_back(each.areaId);
        }
        Make(kind, areas);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(kind + " " + cases[i].areaId);
            // Case i belongs to level i + 1, since the areas were handed to Make in the same
            // order.
            const std::string failure = Failure(parent->SetLevel(LevelOf(static_cast<int>(i) + 1)));
            // The scene parent is held to an exact text only for the id that leaves the folder,
            // case 1. For the other two any failure will do.
            if (kind == "AddressableSceneLevelParent" || i == 1) {
                EXPECT_NE(failure.find(cases[i].failure), std::string::npos) << failure;
            } else {
                EXPECT_NE(failure, "no failure");
            }
            EXPECT_EQ(parent->GetArea(), nullptr);
            // A scene such as FlowBare does load before it is refused, so its removal is given two
            // frames.
            flow->world.Frames(2);
            EXPECT_EQ(flow->GetWorld().FindScene(cases[i].areaId), nullptr);
        }
    }
}

TEST_F(LevelParents, AnAreaThatHomeHasTakenTheActivePlaceFromLeavesHomeActive) {
    for (const std::string& kind : {std::string("AddressableSceneLevelParent"), std::string("SceneLevelParent")}) {
        SCOPED_TRACE(kind);
        Make(kind, {"FlowArea1"});
        Run(parent->SetLevel(LevelOf(1)));
        ASSERT_EQ(ActiveScene(), "FlowArea1");
        // On the way home, home opens and becomes the active scene before the area goes.
        Engine::Scene& home = flow->GetWorld().BeginScene("Home");
        flow->GetWorld().ActivateScene(home);
        flow->GetWorld().SetActiveScene(home);
        // Without a new active scene the same clean-up hands the active place to the host, as
        // other tests show; here it must leave it with home.
        Run(parent->TryCleanUp());
        EXPECT_EQ(flow->GetWorld().FindScene("FlowArea1"), nullptr);
        EXPECT_EQ(ActiveScene(), "Home");
    }
}

TEST_F(LevelParents, TheSceneParentUnloadsTheAreaBeforeEachNewOne) {
    Make("SceneLevelParent", {"FlowArea1", "FlowArea2"});
    EXPECT_TRUE(parent->TryCleanUp().IsCompleted());
    Run(parent->SetLevel(LevelOf(1)));
    EXPECT_EQ(ActiveScene(), "FlowArea1");
    // Set without a clean-up in between: the parent has to remove area 1 by itself.
    Run(parent->SetLevel(LevelOf(2)));
    EXPECT_EQ(flow->GetWorld().FindScene("FlowArea1"), nullptr);
    EXPECT_EQ(parent->GetArea()->GetAreaId(), "FlowArea2");
    Run(parent->TryCleanUp());
    EXPECT_TRUE(parent->TryCleanUp().IsCompleted());
    EXPECT_EQ(flow->GetWorld().FindScene("FlowArea2"), nullptr);
    EXPECT_EQ(ActiveScene(), host->GetName());
}

TEST_F(LevelParents, TheTemplateParentKeepsAnAreaOnlyUntilALevelHasStartedOnIt) {
    // Levels 1 and 2 share the template Grove, so moving from one to the other needs no new area
    // until a level has started on it.
    Make("PrefabLevelParent", {"Grove", "Grove", "Dune"});
    Run(parent->SetLevel(LevelOf(1)));
    PrefabArea* first = parent->GetArea();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetObject().GetParent()->GetName(), "LevelParent") << "made under the parent";
    Run(parent->SetLevel(LevelOf(2)));
    EXPECT_EQ(parent->GetArea(), first) << "the same area, unused, is kept";

    // These two signals mark the area as used, though no real level runs; after them the same
    // level 2 has to get a new object.
    flow->Fire<PrepareLevel>();
    flow->Fire<LevelStarted>();
    Run(parent->SetLevel(LevelOf(2)));
    // Compares addresses only. From here on `first` must not be dereferenced, as its area has been
    // replaced.
    EXPECT_NE(parent->GetArea(), first) << "an area a level started on is made anew";
    PrefabArea* second = parent->GetArea();
    Run(parent->SetLevel(LevelOf(3)));
    EXPECT_EQ(parent->GetArea()->GetAreaId(), "Dune");
    // Lets the destruction of the replaced areas finish before they are counted.
    flow->world.Frames();
    EXPECT_EQ(flow->GetWorld().FindComponents<PrefabArea>(true).size(), 1U) << "the areas before were destroyed";
    (void)second;

    Run(parent->TryCleanUp());
    flow->world.Frames();
    EXPECT_EQ(parent->GetArea(), nullptr);
    EXPECT_TRUE(flow->GetWorld().FindComponents<PrefabArea>(true).empty());
}

TEST_F(LevelParents, TheBuilderFindsAreaTemplatesByIdAndRefusesTheRest) {
    Make("PrefabLevelParent", {"Grove"});
    ILevelBuilder& builder = flow->Resolve<ILevelBuilder>();
    const Engine::Template<PrefabArea> grove = builder.GetArea("Grove");
    EXPECT_EQ(grove.GetPath(), "Levels/Generated/Grove");
    // Asking twice yields the same asset, so the template is not loaded again.
    EXPECT_EQ(builder.GetArea("Grove").GetAsset(), grove.GetAsset()) << "cached";
    EXPECT_FALSE(LevelOf(1).AreaPrefab) << "the builder leaves the template to the parent";
    // The counterpart of Failure for a call that throws directly instead of through a task.
    const auto failure = [&builder](const std::string& id) -> std::string {
        try {
            builder.GetArea(id);
        } catch (const Engine::Error& error) {
            return error.what();
        }
        return "no failure";
    };
    EXPECT_EQ(failure("Forest"), "Area with id Forest wasn't found");
    // The id becomes part of a path, so one with ".." in it is refused by the check on the content
    // folder and not as an unknown area.
    EXPECT_NE(failure("../../Scenes/Game").find("leaves the content folder"), std::string::npos);
}

TEST_F(LevelParents, TheValidatorReportsConfigsWithoutOrWithSeveralAreasAndAreasThatNoneUses) {
    Make("PrefabLevelParent", {"Grove"});
    // Grove matches "a", no template matches the Marsh of "b", and the template Dune is left over:
    // one good config, one error and one warning.
    const std::vector<LevelConfig> configs = {Testing::FlowConfig("a", "Grove"), Testing::FlowConfig("b", "Marsh")};
    EXPECT_EQ(flow->Resolve<ILevelsValidator>().Validate(configs),
              "<color=yellow>Level configs to areas prefabs matching verification:</color>\n"
              "Amount of area prefabs loaded: 2;\n"
              "Amount of levels loaded: 2\n"
              " <color=red>Error</color> Level config with id: <color=red>b</color> hasn't matching areas prefab with "
              "id <color=red>Marsh</color>!\n"
              " <color=yellow>Warning</color> Area prefab with id <color=yellow>Dune</color> wasn't used in current "
              "levels list.\n");
    // A second template with the area id Grove under another file name: matching goes by the area
    // id, so "a" now has two. The same world finds it, so the templates are looked up at each
    // validation.
    content->Write("Levels/Generated/GroveCopy.json",
                   R"({"name": "GroveCopy", "components": [{"type": "PrefabArea", "areaId": "Grove"}]})");
    const std::string twice = flow->Resolve<ILevelsValidator>().Validate({Testing::FlowConfig("a", "Grove")});
    EXPECT_NE(twice.find("Level config with id: <color=red>a</color> has multiple areas id matching!"),
              std::string::npos)
        << twice;
    // The content is shared by the suite. The check above is an EXPECT, so the file is removed
    // even when it fails.
    std::filesystem::remove(content->Content() / "Levels/Generated/GroveCopy.json");
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
