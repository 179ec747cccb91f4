#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "framework/commands/signal_commands.h"
#include "framework/core/app_context.h"
#include "framework/flow/asset_loading.h"
#include "framework/flow/game_flow_installer.h"
#include "framework/flow/game_scene.h"
#include "framework/flow/scene_commands.h"
#include "framework/utils/utils_installer.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

std::vector<std::string> journal;

struct Switch {};

/// Notes which scene is active when the chain goes on.
class Arrived final : public Command {
public:
    Engine::Task<> Execute() override {
        journal.push_back("arrived with " + Engine::World::Current().GetActiveScene().GetName() + " active");
        return Engine::CompletedTask();
    }
};

void AddTypes(Engine::TypeRegistry& registry) {
    AddCoreTypes(registry);
    AddUtilsTypes(registry);
    AddFlowTypes(registry);
}

/// A headless application over content of the test's own, with the framework's modules installed.
class FlowTest : public testing::Test {
protected:
    FlowTest() {
        journal.clear();
        Write("Scenes/Loader.json", R"({"roots": [{"name": "Keep"}]})");
        Write("Scenes/Game.json", R"({"roots": [{"name": "Checker", "components": [{"type": "GameSceneChecker"}]}]})");
        Write("Scenes/Crafting.json", R"({"roots": [{"name": "Desk"}]})");
        Write("Scenes/Level.json", R"({"roots": [{"name": "Road"}]})");
        Write("Scenes/Arena.json", R"({"roots": [{"name": "Sand"}]})");
    }

    void Write(const std::string& path, std::string_view text) { Engine::WriteFile(folder / "content" / path, text); }

    void Build() {
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = AddTypes,
        });
        const ModuleLibraries libraries{{ModuleType::Of<CoreInstaller>("Nimbrel.Core"),
                                         ModuleType::Of<GameFlowInstaller>("Game.Flow"),
                                         ModuleType::Of<UtilsInstaller>("Nimbrel.Utils")}};
        Engine::Container& container = application->GetContainer();
        AppContext::InstallBindings(container, libraries, Engine::Identity::Player());
        bus().DeclareSignal<Switch>();
    }

    Engine::SignalBus& bus() { return application->GetContainer().Resolve<Engine::SignalBus>(); }

    void Open(const std::string& scene) {
        const Engine::SceneLoading loading = application->GetSceneLoader().LoadScene(scene);
        while (!loading.IsDone()) {
            application->RunFrame();
        }
    }

    std::vector<std::string> OpenScenes() const {
        std::vector<std::string> names;
        for (const Engine::Scene* scene : application->GetWorld().GetScenes()) {
            names.push_back(scene->GetName());
        }
        return names;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
};

TEST_F(FlowTest, ASwitchUnloadsAllButLoaderLoadsGameAndLeavesTheSceneThatTheGameMadeActiveSince) {
    Build();
    Engine::Container& container = application->GetContainer();
    BindSignalToCommand<Switch>(container).To<SwitchToGameCommand>().To<Arrived>();
    GameStartedAwaiter& awaiter = container.Resolve<GameStartedAwaiter>();
    awaiter.ExecuteAfterGameStarted([] { journal.emplace_back("early action"); });
    bus().Subscribe<GameSceneLoaded>([this] {
        journal.emplace_back("game scene loaded");
        // As the game does: its home scene opens beside "Game" and becomes the active one.
        application->GetSceneLoader().LoadScene("Crafting").GetTask();
    });
    application->GetWorld().SceneLoaded.Add(static_cast<void*>(nullptr), [this](Engine::Scene& scene) {
        if (scene.GetName() == "Crafting") {
            application->GetWorld().SetActiveScene(scene);
        }
    });
    Open("Loader");
    Open("Level");
    Open("Arena");

    bus().Fire<Switch>();
    for (int frame = 0; frame < 60; ++frame) {
        application->RunFrame();
    }
    EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"Loader", "Game", "Crafting"}));
    EXPECT_EQ(application->GetWorld().GetActiveScene().GetName(), "Crafting");
    EXPECT_EQ(journal, (std::vector<std::string>{"early action", "game scene loaded", "arrived with Crafting active"}));

    awaiter.ExecuteAfterGameStarted([] { journal.emplace_back("late action"); });
    EXPECT_EQ(journal.back(), "late action");

    journal.clear();
    bus().Fire<Switch>();
    for (int frame = 0; frame < 60; ++frame) {
        application->RunFrame();
    }
    EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"Loader", "Game", "Crafting"})) << "Game opened again";
    EXPECT_EQ(std::ranges::count(journal, "early action"), 0) << "queued actions run once";
}

TEST_F(FlowTest, ANonBlockingSwitchGoesOnAtOnceAndASceneWithoutCheckerIsMadeActiveByTheSwitch) {
    Write("Scenes/Game.json", R"({"roots": [{"name": "Empty"}]})");
    Build();
    BindSignalToCommand<Switch>(application->GetContainer()).To<StartGameSceneLoadingCommand>().To<Arrived>();
    Open("Loader");
    bus().Fire<Switch>();
    EXPECT_EQ(journal, std::vector<std::string>{"arrived with Loader active"});
    for (int frame = 0; frame < 30; ++frame) {
        application->RunFrame();
    }
    EXPECT_EQ(application->GetWorld().GetActiveScene().GetName(), "Game");
}

TEST_F(FlowTest, InitialisingTheSplashWithoutAViewStopsTheChainWithTheSequencersError) {
    Build();
    BindSignalToCommand<Switch>(application->GetContainer()).To<InitSplashCommand>().To<Arrived>();
    Open("Loader");
    bus().Fire<Switch>();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "No splash view is open"));
}

TEST_F(FlowTest, EveryLoadCountsInItsCallersQueueAndAQueueGivesBackOnlyItsOwn) {
    Write("Enemies/Imp.json", R"({"labels": ["EnemyCommon"], "name": "Imp"})");
    Write("Enemies/Bat.json", R"({"labels": ["EnemyCommon"], "name": "Bat"})");
    Write("Levels/Rock.json", R"({"labels": ["LevelCommon"], "name": "Rock"})");
    Build();
    Engine::Catalogue& catalogue = application->GetCatalogue();
    (void)catalogue.Initialize();
    AddressableLoader loader;
    HandleQueue weapons;
    HandleQueue enemies;
    const auto run = [this](auto task) {
        while (!task.IsCompleted()) {
            application->RunFrame();
        }
        return task.GetResult();
    };

    EXPECT_TRUE(run(loader.LoadAndCountRefAsync("Imp", weapons)));
    EXPECT_TRUE(run(loader.LoadAndCountRefAsync("Enemies/Imp", weapons)));
    EXPECT_TRUE(run(loader.LoadAndCountRefAsync<Engine::Object>("Imp", enemies)));
    EXPECT_EQ(weapons.Size(), 2U);
    EXPECT_EQ(catalogue.CountReferences("Enemies/Imp"), 3);

    EXPECT_FALSE(run(loader.LoadAndCountRefAsync("", weapons)));
    EXPECT_FALSE(run(loader.LoadAndCountRefAsync("Enemies/Missing", weapons)));
    EXPECT_FALSE(run(loader.LoadAndCountRefAsync<GameSceneChecker>("Imp", weapons))) << "a root without one";
    EXPECT_EQ(weapons.Size(), 2U);
    EXPECT_EQ(catalogue.CountReferences("Enemies/Imp"), 3);

    loader.ReleaseAll(weapons);
    EXPECT_TRUE(weapons.IsEmpty());
    EXPECT_EQ(catalogue.CountReferences("Enemies/Imp"), 1) << "the other caller keeps its own";
    loader.ReleaseAll(weapons);

    EXPECT_EQ(run(loader.LoadAllWithLabel("EnemyCommon", enemies)).size(), 2U);
    const Engine::Task<std::vector<Engine::Template<>>> missing = loader.LoadAllWithLabel("Nobody", enemies);
    while (!missing.IsCompleted()) {
        application->RunFrame();
    }
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_EQ(enemies.Size(), 3U) << "a failed label load is queued too";

    application->GetContainer().Bind<IAddressableLoader>().FromInstance(loader);
    application->GetContainer().Bind<ILevelAssetsLoader>().To<LevelAssetsLoader>();
    ILevelAssetsLoader& common = application->GetContainer().Resolve<ILevelAssetsLoader>();
    run(common.LoadCommonAssets());
    EXPECT_EQ(catalogue.CountReferences("Levels/Rock"), 1);
    run(common.LoadCommonAssets());
    EXPECT_EQ(catalogue.CountReferences("Levels/Rock"), 1) << "the second call loads nothing";
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
