/*
 * Drives scene switches, splash screens and counted asset loading through a whole application on a
 * virtual clock. The flow tests bind the Switch signal to a chain of commands, fire it, run frames
 * and read in the journal how far the chain got and which scene was active then. The fixture
 * writes the scenes in its constructor, and a test may replace them before it calls Build, which
 * makes the application and installs the modules. The loader tests load assets into queues and
 * compare the reference counts that the catalogue keeps.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_reference.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "framework/commands/signal_commands.h"
#include "framework/core/app_context.h"
#include "framework/flow/asset_loading.h"
#include "framework/flow/game_flow_installer.h"
#include "framework/flow/game_scene.h"
#include "framework/flow/scene_commands.h"
#include "framework/flow/splash.h"
#include "framework/utils/utils_installer.h"
#include "sdk/crash_reports/crash_reports.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

// Lies outside the fixture because a chain names Arrived by type alone, which gives it no pointer
// to the running test. It outlives each test, so the fixture's constructor clears it.
std::vector<std::string> journal;

// Carries no data: its type alone picks the chain that runs.
struct Switch {};

/// Notes which scene is active when the chain goes on.
class Arrived final : public Command {
public:
    // Hands back a task that is already complete, so this command never holds up the chain.
    Engine::Task<> Execute() override {
        journal.push_back("arrived with " + Engine::World::Current().GetActiveScene().GetName() + " active");
        return Engine::CompletedTask();
    }
};

/// Names in data the template that it loads when asked: a weapon whose root has a checker, or any template.
class WeaponSlot final : public Engine::Component {
public:
    // Ties the keys "weapon" and "anything" of the slot files to the members below.
    static void Describe(Engine::TypeBuilder<WeaponSlot>& type) {
        type.Field("weapon", &WeaponSlot::weapon).Field("anything", &WeaponSlot::anything);
    }

    Engine::AssetReference<GameSceneChecker> weapon;
    Engine::AssetReference<> anything;
};

/// Keeps the message of every error reported to it; "none" for a report without an error object.
class CrashReports final : public Sdk::ICrashReports {
public:
    // An exception_ptr gives up its message only when rethrown. A null one must not be rethrown,
    // so it is noted as "none" instead.
    void LogError(std::exception_ptr error) override {
        try {
            if (error) {
                std::rethrow_exception(error);
            }
            reports.emplace_back("none");
        } catch (const std::exception& caught) {
            reports.emplace_back(caught.what());
        }
    }

    std::vector<std::string> reports;
};

// The test's own component is registered beside the framework's, which lets content files name
// "WeaponSlot" as a type.
void AddTypes(Engine::TypeRegistry& registry) {
    AddCoreTypes(registry);
    AddUtilsTypes(registry);
    AddFlowTypes(registry);
    registry.Add<WeaponSlot>();
}

/// A headless application over content of the test's own, with the framework's modules installed.
class FlowTest : public testing::Test {
protected:
    FlowTest() {
        journal.clear();
        Write("Scenes/Loader.json", R"({"roots": [{"name": "Keep"}]})");
        // Game is the only scene with a GameSceneChecker; one test below replaces it with a scene
        // that has none.
        Write("Scenes/Game.json", R"({"roots": [{"name": "Checker", "components": [{"type": "GameSceneChecker"}]}]})");
        Write("Scenes/Crafting.json", R"({"roots": [{"name": "Desk"}]})");
        Write("Scenes/Level.json", R"({"roots": [{"name": "Road"}]})");
        Write("Scenes/Arena.json", R"({"roots": [{"name": "Sand"}]})");
    }

    void Write(const std::string& path, std::string_view text) { Engine::WriteFile(folder / "content" / path, text); }

    // Kept apart from the constructor so that a test can replace content files first.
    void Build() {
        // The fixed seed and the virtual clock make each run repeatable and independent of real
        // time.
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
        // The fixture's own object is bound, before the modules are installed, so a test can read
        // the reports that reach it.
        container.Bind<Sdk::ICrashReports>().FromInstance(crashReports);
        AppContext::InstallBindings(container, libraries, Engine::Identity::Player());
        bus().DeclareSignal<Switch>();
    }

    Engine::SignalBus& bus() { return application->GetContainer().Resolve<Engine::SignalBus>(); }

    // Opens a scene beside those already open and returns once it is loaded, without running a
    // further frame.
    void Open(const std::string& scene) {
        const Engine::SceneLoading loading = application->GetSceneLoader().LoadScene(scene);
        while (!loading.IsDone()) {
            application->RunFrame();
        }
    }

    // Names come in the world's order, and the tests compare that order too, not just the set.
    std::vector<std::string> OpenScenes() const {
        std::vector<std::string> names;
        for (const Engine::Scene* scene : application->GetWorld().GetScenes()) {
            names.push_back(scene->GetName());
        }
        return names;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    CrashReports crashReports;
    // Declared last and so destroyed first, while the crash reports bound in it and the content
    // folder still exist.
    std::unique_ptr<Engine::Application> application;
};

TEST_F(FlowTest, ASwitchUnloadsAllButLoaderLoadsGameAndLeavesTheSceneThatTheGameMadeActiveSince) {
    Build();
    Engine::Container& container = application->GetContainer();
    BindSignalToCommand<Switch>(container).To<SwitchToGameCommand>().To<Arrived>();
    GameStartedAwaiter& awaiter = container.Resolve<GameStartedAwaiter>();
    // The game has not started, so the action is queued. It runs before the GameSceneLoaded signal
    // reaches its subscriber, as the journal shows below.
    awaiter.ExecuteAfterGameStarted([] { journal.emplace_back("early action"); });
    // The home scene starts to load in the middle of the switch and nobody waits for it here. If
    // the switch made Game active once more at its end, the checks for Crafting would fail.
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
    // Loader has to survive the switch, while Level and Arena are there to be unloaded.
    Open("Loader");
    Open("Level");
    Open("Arena");

    bus().Fire<Switch>();
    // The test holds no task of the chain to wait for, so it runs a fixed number of frames, more
    // than the switch takes.
    for (int frame = 0; frame < 60; ++frame) {
        application->RunFrame();
    }
    EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"Loader", "Game", "Crafting"}));
    EXPECT_EQ(application->GetWorld().GetActiveScene().GetName(), "Crafting");
    EXPECT_EQ(journal, (std::vector<std::string>{"early action", "game scene loaded", "arrived with Crafting active"}));

    // The game is running now, so the action is carried out inside this call, without a frame in
    // between.
    awaiter.ExecuteAfterGameStarted([] { journal.emplace_back("late action"); });
    EXPECT_EQ(journal.back(), "late action");

    journal.clear();
    // This time Game and Crafting are the scenes to unload. Game then opens afresh, fires its
    // signal again and so brings Crafting back.
    bus().Fire<Switch>();
    for (int frame = 0; frame < 60; ++frame) {
        application->RunFrame();
    }
    EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"Loader", "Game", "Crafting"})) << "Game opened again";
    EXPECT_EQ(std::ranges::count(journal, "early action"), 0) << "queued actions run once";
}

TEST_F(FlowTest, ANonBlockingSwitchGoesOnAtOnceAndASceneWithoutCheckerIsMadeActiveByTheSwitch) {
    // Without a checker in the scene, nothing in the content makes Game active; that is left to
    // the command.
    Write("Scenes/Game.json", R"({"roots": [{"name": "Empty"}]})");
    Build();
    BindSignalToCommand<Switch>(application->GetContainer()).To<StartGameSceneLoadingCommand>().To<Arrived>();
    Open("Loader");
    bus().Fire<Switch>();
    // No frame has run since the signal was fired, so Arrived was reached inside Fire, while
    // Loader was still the active scene.
    EXPECT_EQ(journal, std::vector<std::string>{"arrived with Loader active"});
    for (int frame = 0; frame < 30; ++frame) {
        application->RunFrame();
    }
    EXPECT_EQ(application->GetWorld().GetActiveScene().GetName(), "Game");
}

TEST_F(FlowTest, InitialisingTheSplashWithoutAViewStopsTheChainWithTheSequencersError) {
    Build();
    // Only Loader will be open, and it holds no splash view, so the first command fails. Arrived
    // comes after it and must not run, and the error goes to the log instead of out of Fire.
    BindSignalToCommand<Switch>(application->GetContainer()).To<InitSplashCommand>().To<Arrived>();
    Open("Loader");
    bus().Fire<Switch>();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "No splash view is open"));
}

TEST_F(FlowTest, TheFirstSceneSendsUnhandledErrorsToTheCrashReportsAndHandsOverToTheLoader) {
    Write("Scenes/Splash.json", R"({"roots": [{"name": "Start", "components": [{"type": "InitialSplash"}]}]})");
    Build();
    Open("Splash");
    // Open returns as soon as the scene is loaded, before the splash has brought in the loader.
    EXPECT_EQ(OpenScenes(), std::vector<std::string>{"Splash"});
    for (int frame = 0; frame < 10; ++frame) {
        application->RunFrame();
    }
    EXPECT_EQ(OpenScenes(), std::vector<std::string>{"Loader"}) << "the splash unloads itself once the loader is open";

    Engine::Log::ReportUnhandled(std::make_exception_ptr(Engine::Error("The level broke.")));
    // An int is no std::exception and has no message to pass on. It reaches the crash reports as a
    // null pointer, hence "none".
    Engine::Log::ReportUnhandled(std::make_exception_ptr(42));
    // The hook belongs to the log and not to the application, so it is taken off before the
    // objects behind it are destroyed.
    Engine::Log::SetUnhandledErrorHook({});
    EXPECT_EQ(crashReports.reports, (std::vector<std::string>{"The level broke.", "none"}));
    // One line for each of the two errors, whether or not it had a message.
    EXPECT_EQ(std::ranges::count(log.GetTexts(Engine::Log::Level::Log), "Sending unhandled exception to crashlytics"),
              2);
}

TEST_F(FlowTest, RemovingASimpleSplashHidesItWithoutHoldingTheChainAndUnloadingGameHoldsItUntilGameHasGone) {
    // The splash is the scene's only root, which is why GetRoot(0) finds it below.
    Write("Scenes/Loader.json", R"({"roots": [{"name": "Splash", "components": [{"type": "SimpleSplash"}]}]})");
    Build();
    BindSignalToCommand<Switch>(application->GetContainer())
        .To<InitSplashCommand>()
        .To<RemoveSplashCommand>()
        .To<Arrived>()
        .To<UnloadGameSceneCommand>()
        .To<Arrived>();
    Open("Loader");
    Open("Game");
    // Sets the scene that the journal will name, whichever one was active after the two loads.
    application->GetWorld().SetActiveScene(*application->GetWorld().FindScene("Loader"));
    bus().Fire<Switch>();
    // Fire alone gets the chain through both splash commands and the first Arrived. It then waits
    // in the unload command, so the second Arrived needs frames.
    EXPECT_EQ(journal, std::vector<std::string>{"arrived with Loader active"}) << "the removal reported at once";
    // The splash is only hidden: its object is still in the scene, which stays open.
    EXPECT_FALSE(application->GetWorld().FindScene("Loader")->GetRoot(0).IsActiveSelf());
    for (int frame = 0; frame < 10; ++frame) {
        application->RunFrame();
    }
    EXPECT_EQ(journal.size(), 2U);
    EXPECT_EQ(OpenScenes(), std::vector<std::string>{"Loader"});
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
    // Takes any kind of task and runs frames until it is done, since the loads go forward with the
    // application's frames.
    const auto run = [this](auto task) {
        while (!task.IsCompleted()) {
            application->RunFrame();
        }
        return task.GetResult();
    };

    EXPECT_TRUE(run(loader.LoadAndCountRefAsync("Imp", weapons)));
    // The short name and the full path lead to the same asset, so all three loads count on one
    // entry: two held by the weapons queue and one by the enemies queue.
    EXPECT_TRUE(run(loader.LoadAndCountRefAsync("Enemies/Imp", weapons)));
    EXPECT_TRUE(run(loader.LoadAndCountRefAsync<Engine::Object>("Imp", enemies)));
    EXPECT_EQ(weapons.Size(), 2U);
    EXPECT_EQ(catalogue.CountReferences("Enemies/Imp"), 3);

    // An empty key, a missing template and a root without the asked component each give an empty
    // result. None of them adds to the queue, and the count of 3 shows that the last one keeps no
    // reference to Imp.
    EXPECT_FALSE(run(loader.LoadAndCountRefAsync("", weapons)));
    EXPECT_FALSE(run(loader.LoadAndCountRefAsync("Enemies/Missing", weapons)));
    EXPECT_FALSE(run(loader.LoadAndCountRefAsync<GameSceneChecker>("Imp", weapons))) << "a root without one";
    EXPECT_EQ(weapons.Size(), 2U);
    EXPECT_EQ(catalogue.CountReferences("Enemies/Imp"), 3);

    loader.ReleaseAll(weapons);
    EXPECT_TRUE(weapons.IsEmpty());
    // Of three references, the two of the weapons queue are given back.
    EXPECT_EQ(catalogue.CountReferences("Enemies/Imp"), 1) << "the other caller keeps its own";
    loader.ReleaseAll(weapons);

    EXPECT_EQ(run(loader.LoadAllWithLabel("EnemyCommon", enemies)).size(), 2U);
    // Waited for by hand, because run would ask this failed task for its result.
    const Engine::Task<std::vector<Engine::Template<>>> missing = loader.LoadAllWithLabel("Nobody", enemies);
    while (!missing.IsCompleted()) {
        application->RunFrame();
    }
    EXPECT_TRUE(missing.IsFaulted());
    // One entry for the single Imp, one for the label load that brought two templates, and one for
    // the label that nobody carries.
    EXPECT_EQ(enemies.Size(), 3U) << "a failed label load is queued too";

    // The common assets go through this loader, which holds the queues under test.
    application->GetContainer().Replace<IAddressableLoader>(loader);
    application->GetContainer().Bind<ILevelAssetsLoader>().To<LevelAssetsLoader>();
    ILevelAssetsLoader& common = application->GetContainer().Resolve<ILevelAssetsLoader>();
    run(common.LoadCommonAssets());
    // Rock is the one asset here labelled "LevelCommon", and nothing else has loaded it, so its
    // count shows the common load alone.
    EXPECT_EQ(catalogue.CountReferences("Levels/Rock"), 1);
    run(common.LoadCommonAssets());
    EXPECT_EQ(catalogue.CountReferences("Levels/Rock"), 1) << "the second call loads nothing";
}

// Builds the application in its constructor, so the slot files that its tests write come later and
// are read only when LoadTemplate asks for them.
class LoaderTest : public FlowTest {
protected:
    LoaderTest() {
        Write("Enemies/Imp.json", R"({"name": "Imp"})");
        // Meteor has the component that the "weapon" reference demands of a root, while Imp above
        // has none and fits only "anything".
        Write("Weapons/Meteor.json", R"({"name": "Meteor", "components": [{"type": "GameSceneChecker"}]})");
        Build();
        (void)catalogue().Initialize();
    }

    Engine::Catalogue& catalogue() { return application->GetCatalogue(); }

    template <class T>
    T Run(Engine::Task<T> task) {
        while (!task.IsCompleted()) {
            application->RunFrame();
        }
        return task.GetResult();
    }

    AddressableLoader loader;
};

TEST_F(LoaderTest, ReleasingByKeyGivesBackTheOldestReferenceOnceWhoeverHoldsIt) {
    HandleQueue weapons;
    HandleQueue enemies;
    Run(loader.LoadAndCountRefAsync("Imp", weapons));
    Run(loader.LoadAndCountRefAsync("Imp", weapons));
    Run(loader.LoadAndCountRefAsync("Enemies/Imp", enemies));
    EXPECT_EQ(catalogue().CountReferences("Enemies/Imp"), 3);

    // Takes the first handle of the weapons queue, the oldest of the three, though the call names
    // no queue.
    loader.Release("Imp");
    EXPECT_EQ(catalogue().CountReferences("Enemies/Imp"), 2);
    // The queue still lists two handles, but the first was released by key already, so the count
    // falls by one, from 2 to 1.
    loader.ReleaseAll(weapons);
    EXPECT_EQ(catalogue().CountReferences("Enemies/Imp"), 1) << "the handle released by key gives back nothing more";
    loader.Release("Enemies/Imp");
    EXPECT_EQ(catalogue().CountReferences("Enemies/Imp"), 0);
    // The one handle in this queue has been released by its key as well, and releasing it again
    // gives no warning.
    loader.ReleaseAll(enemies);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Warning).empty());

    // Nothing is held any more, so a release by key now warns, and the warning repeats the key as
    // it was given. A known asset and an unknown one are treated alike.
    loader.Release("Imp");
    loader.Release("Weapons/Never");
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Warning),
              (std::vector<std::string>{"Nothing that the key \"Imp\" names is held, so nothing was released.",
                                        "Nothing that the key \"Weapons/Never\" names is held, so nothing was "
                                        "released."}));
    // A key that leads out of the content folder is an error, not a warning.
    EXPECT_THROW(loader.Release("../Imp"), Engine::Error);
}

TEST_F(LoaderTest, ReferencesInDataLoadTheirTemplateWhenAskedAndOnlyIfItsRootFits) {
    Write("Slots/Slot.json", R"({"name": "Slot", "components": [{"type": "WeaponSlot", "weapon": "Weapons/Meteor",
                                 "anything": "Enemies/Imp"}]})");
    Write("Slots/Wrong.json", R"({"name": "Slot", "components": [{"type": "WeaponSlot", "weapon": "Enemies/Imp"}]})");
    Write("Slots/Empty.json", R"({"name": "Slot", "components": [{"type": "WeaponSlot", "weapon": null}]})");
    const WeaponSlot& slot = Engine::Resources::LoadTemplate<WeaponSlot>("Slots/Slot").Get();
    EXPECT_EQ(slot.weapon.GetKey(), "Weapons/Meteor");
    // The reference holds only a key until a loader is asked for it.
    EXPECT_EQ(catalogue().CountReferences("Weapons/Meteor"), 0) << "reading the file loads nothing";

    HandleQueue queue;
    // The type comes from the reference, so the result is a template of GameSceneChecker without
    // naming it in the call.
    const Engine::Template<GameSceneChecker> meteor = Run(loader.LoadAndCountRefAsync(slot.weapon, queue));
    ASSERT_TRUE(meteor);
    EXPECT_EQ(meteor.GetPath(), "Weapons/Meteor");
    EXPECT_TRUE(Run(loader.LoadAndCountRefAsync(slot.anything, queue)));
    EXPECT_EQ(queue.Size(), 2U);

    const WeaponSlot& wrong = Engine::Resources::LoadTemplate<WeaponSlot>("Slots/Wrong").Get();
    EXPECT_FALSE(Run(loader.LoadAndCountRefAsync(wrong.weapon, queue))) << "a root without a checker";
    const WeaponSlot& empty = Engine::Resources::LoadTemplate<WeaponSlot>("Slots/Empty").Get();
    // A null in the data makes an empty reference: it can be asked for like the others and loads
    // nothing.
    EXPECT_FALSE(Run(loader.LoadAndCountRefAsync(empty.weapon, queue)));
    EXPECT_EQ(queue.Size(), 2U);
    // The one left is the reference taken through "anything" above.
    EXPECT_EQ(catalogue().CountReferences("Enemies/Imp"), 1) << "the failed load gave its reference back";
    loader.ReleaseAll(queue);
    EXPECT_EQ(catalogue().CountReferences("Weapons/Meteor"), 0);
}

TEST_F(LoaderTest, AReferenceToNoTemplateOrOutOfTheContentIsAFaultOfItsFileAndField) {
    // Each row gives the slot file to write, the key it refers to and a part of the reason
    // expected in the error.
    const struct {
        const char* path;
        const char* weapon;
        const char* reason;
    } faults[] = {
        {"Slots/Missing", "Weapons/Gone", "There is no template \"Weapons/Gone\""},
        {"Slots/Outside", "../Weapons/Meteor", "leaves the content folder"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.path);
        Write(std::string(fault.path) + ".json",
              Engine::Format(R"({{"name": "Slot", "components": [{{"type": "WeaponSlot", "weapon": "{0}"}}]}})",
                             fault.weapon));
        // The fault appears when the file holding the reference is read, before any loader is
        // asked for the weapon.
        try {
            (void)Engine::Resources::LoadTemplate<WeaponSlot>(fault.path);
            ADD_FAILURE() << "no fault";
        } catch (const Engine::DataError& error) {
            EXPECT_EQ(error.GetFile(), std::string(fault.path) + ".json");
            // Searched for and not compared, since the field may be given with the path that leads
            // to it.
            EXPECT_NE(error.GetField().find("weapon"), std::string::npos) << error.GetField();
            EXPECT_NE(error.GetReason().find(fault.reason), std::string::npos) << error.GetReason();
        }
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
