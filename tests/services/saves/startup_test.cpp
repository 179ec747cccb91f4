/*
 * Starts the saves module inside a whole application and checks what a player or developer meets:
 * saving on quit, unreadable files kept aside, the debug switch and the check of the version
 * asset. Game writes the asset, builds the application over a folder that outlives it, and runs
 * the three start-up commands in order: read, hand out, unblock. Ending a Game stands for
 * quitting, and a new one on the same folder shows what was stored.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "framework/commands/sequencer.h"
#include "framework/core/app_context.h"
#include "framework/debug/debug_options.h"
#include "save_fixtures.h"
#include "services/saves/save_types.h"
#include "services/saves/saves_installer.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Services {
namespace {

using Engine::Log::Level;
using Testing::ProgressSave;

// Stores only the level; the record's name keeps its default. Level 0 marks a component that was
// handed nothing yet, since the initial data gives 1.
class Progress final : public SaveableComponent<ProgressSave> {
public:
    static void Describe(Engine::TypeBuilder<Progress>& type) { type.Base<SaveableComponent<ProgressSave>>(); }

    std::shared_ptr<ProgressSave> Serialize() override {
        auto record = std::make_shared<ProgressSave>();
        record->level = level;
        return record;
    }
    void Deserialize(const ProgressSave& save, Engine::UtcTime) override { level = save.level; }
    void Advance() {
        ++level;
        ScheduleSave();
    }

    int level = 0;
};

/// The game's saves module in an application of its own, over a data folder that outlives it.
class Game {
public:
    Game(const std::filesystem::path& folder, std::string_view serializationVersion,
         Engine::Identity identity = Engine::Identity::Player()) {
        // Written before the application is made, so the asset is in place whenever the module
        // looks for it.
        Engine::WriteFile(folder / "content" / "Settings" / "SerializationVersion.json", serializationVersion);
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .identity = identity,
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = AddSaveTypes,
        });
        Engine::Container& container = application->GetContainer();
        container.Bind<const SaveSections>().FromInstance(sections);
        const Framework::ModuleLibraries libraries{{Framework::ModuleType::Of<Framework::CoreInstaller>("Nimbrel.Core"),
                                                    Framework::ModuleType::Of<SavesInstaller>("Nimbrel.Saves")}};
        Framework::AppContext::InstallBindings(container, libraries, identity);
        container.Bind<Progress>().Eager();
    }

    /// The save's steps of start-up, in their order.
    void Start() {
        Run<StartProcessingSavesCommand>();
        Run<WaitAndApplySaveCommand>();
        Run<TryUnblockSavesCommand>();
    }

    template <class T>
    void Run() {
        // Runs frames until the step's task completes, ten at most. The assertion below ends only
        // Run and not the calling test, so Start still goes on to its next step after a failure.
        const Engine::Task<> step = Framework::CommandType::Of<T>().create(application->GetContainer(), {})->Execute();
        for (int frame = 0; frame < 10 && !step.IsCompleted(); ++frame) {
            application->RunFrame();
        }
        ASSERT_TRUE(step.IsSucceeded());
    }

    Progress& GetProgress() { return application->GetContainer().Resolve<Progress>(); }

    // Declared before the application so that it outlives it, as the container is bound to this
    // object.
    SaveSections sections = Testing::MakeSections();
    std::unique_ptr<Engine::Application> application;
};

constexpr std::string_view version8 = R"({"type": "SerializationVersion", "currentVersion": 8, "minimumVersion": 8})";

class SaveStartup : public testing::Test {
protected:
    // Opens another Game on the same folder and goes through a full start, so it returns the level
    // that a next run would see, or 1 when nothing readable is stored. That start also sets
    // unreadable files aside, which one test uses it for. The previous Game must have ended, or
    // its waiting save is not in the file yet.
    int StoredLevel() {
        Game game(folder.Get(), version8);
        game.Start();
        return game.GetProgress().level;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::filesystem::path data = folder / "data";
};

TEST_F(SaveStartup, WritesTheSaveThatWaitsWhenTheApplicationQuits) {
    {
        Game game(folder.Get(), version8);
        game.Start();
        EXPECT_EQ(game.GetProgress().level, 1) << "a first start has the initial data";
        game.GetProgress().Advance();
        game.GetProgress().Advance();
        // No late update comes before the end.
    }
    // The initial 1 and two advances, both written by the end of the application alone.
    EXPECT_EQ(StoredLevel(), 3);
}

TEST_F(SaveStartup, KeepsAnUnreadableSaveAndItsBackupAsideBeforeStartingAfresh) {
    const std::string damaged = "not a save at all";
    Engine::WriteFile(data / "save.dat", damaged);
    Engine::WriteFile(data / "save.dat.bak", "an older damage");
    {
        Game game(folder.Get(), version8);
        game.Start();
        EXPECT_EQ(game.GetProgress().level, 1);
        game.GetProgress().Advance();
    }
    EXPECT_TRUE(log.Contains(Level::Warning,
                             "The save could not be read, so the game starts afresh; the unreadable "
                             "files are kept as save.dat.damaged, save.dat.bak.damaged."));
    EXPECT_EQ(Engine::ReadFile(data / "save.dat.damaged"), damaged);
    EXPECT_EQ(Engine::ReadFile(data / "save.dat.bak.damaged"), "an older damage");
    EXPECT_EQ(StoredLevel(), 2) << "the fresh start's progress is written over the damaged file";

    // The first turn brings back bytes that save.dat.damaged already holds, so no new copy is made
    // of them. The backup has meanwhile been rewritten by the fresh start, differs from the older
    // copy and is kept as save.dat.bak.damaged-2. The second turn has new bytes for save.dat,
    // which go to save.dat.damaged-2, while the backup is unchanged and its copy serves again.
    for (const std::string_view again : {"not a save at all", "another damage"}) {
        Engine::WriteFile(data / "save.dat", again);
        StoredLevel();
    }
    EXPECT_TRUE(log.Contains(Level::Warning, "files are kept as save.dat.damaged, save.dat.bak.damaged-2."))
        << "a copy made before of the same bytes is named too";
    EXPECT_EQ(Engine::ReadFile(data / "save.dat.damaged"), damaged);
    EXPECT_EQ(Engine::ReadFile(data / "save.dat.damaged-2"), "another damage") << "a copy of the same bytes serves";
    EXPECT_FALSE(std::filesystem::exists(data / "save.dat.damaged-3"));
}

TEST_F(SaveStartup, StartsAfreshWhenTheUnreadableSaveCannotBeKeptAside) {
    Engine::WriteFile(data / "save.dat", "not a save at all");
    {
        Game game(folder.Get(), version8);
        // Set after the constructor, which writes the version asset, and cleared right after
        // Start, so that only the attempt to keep the save aside meets the full disk.
        Engine::SetWriteStepHook([](std::string_view step) { return step == "create" ? ENOSPC : 0; });
        game.Start();
        Engine::SetWriteStepHook({});
        // Failing to keep the file aside is logged but must not stop the player from starting.
        EXPECT_EQ(game.GetProgress().level, 1);
    }
    EXPECT_TRUE(log.Contains(Level::Error, "The unreadable save could not be kept aside: "));
    EXPECT_TRUE(log.Contains(Level::Warning,
                             "The save could not be read, so the game starts afresh; the unreadable "
                             "files are kept as nothing."));
    EXPECT_FALSE(std::filesystem::exists(data / "save.dat.damaged"));
}

TEST_F(SaveStartup, DropsASaveAskedForBeforeTheUnblockAndRefusesASecondUnblockAndHandOver) {
    Game game(folder.Get(), version8);
    game.Run<StartProcessingSavesCommand>();
    game.Run<WaitAndApplySaveCommand>();
    // The save is already handed out but the Initial blocker still stands, so the frame below
    // drops this request with a warning.
    game.GetProgress().Advance();
    game.application->RunFrame();
    EXPECT_TRUE(log.Contains(Level::Warning, "Save was not performed - Initial"));
    game.Run<TryUnblockSavesCommand>();
    // The second unblock logs an error, yet its command still has to succeed, as Run asserts.
    game.Run<TryUnblockSavesCommand>();
    EXPECT_TRUE(log.Contains(Level::Error, "trying to remove Initial blocking context when it wasn't blocking!"));
    game.GetProgress().Advance();
    // The save packs on a pool thread before the file is written.
    for (int frame = 0; frame < 200 && !std::filesystem::exists(data / "save.dat"); ++frame) {
        // Gives the pool thread real time to pack; without it the 200 frames could be over before
        // the save is ready.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        game.application->RunFrame();
    }
    EXPECT_TRUE(std::filesystem::exists(data / "save.dat"));

    SaveHolder holder;
    holder.SetSave(std::make_shared<InitialSaveData>());
    // A holder takes one save in its life, so a second hand-over throws instead of replacing the
    // first.
    EXPECT_THROW(holder.SetSave(std::make_shared<InitialSaveData>()), Engine::Error);
    // The save is already set, so the task is complete at once and needs no frame.
    EXPECT_TRUE(holder.RetreiveAsync().IsSucceeded());
    EXPECT_THROW(holder.RestoreSnapshot(), Engine::Error);
}

TEST_F(SaveStartup, OffersTheDeveloperASwitchThatSuspendsSaving) {
    for (const Engine::Identity identity : {Engine::Identity::Player(), Engine::Identity::Developer()}) {
        // Start is not called here, so the Initial blocker stays in every list of blockers below.
        Game game(folder.Get(), version8, identity);
        Engine::Container& container = game.application->GetContainer();
        container.Bind<Framework::ToggleOptions>();
        const std::unique_ptr<Framework::IModuleInitializer> initializer = SavesInstaller().GetModuleInitializer();
        // The initializer takes its services from the container, so this has to come before
        // Prepare, which adds the switch.
        initializer->InjectFrom(container);
        initializer->Prepare();
        const auto& options = container.Resolve<Framework::ToggleOptions>().Options;
        if (!identity.IsDebug()) {
            EXPECT_TRUE(options.empty()) << "the player's build keeps no debug switch";
            continue;
        }
        ASSERT_EQ(options.size(), 1U);
        Framework::ToggleOption& toggle = *options.front();
        EXPECT_EQ(toggle.Name, "Enable saves");
        EXPECT_TRUE(toggle.Default);
        const ISaveContext& context = container.Resolve<ISaveContext>();
        using enum SaveBlockingContext;
        EXPECT_EQ(context.GetSaveBlockers(), std::vector{Initial}) << "switching on at first changes nothing";
        // Two switch-offs add two Debug blockers, as blockers are counted, and two switch-ons
        // remove them one by one.
        toggle.UpdateWith(false);
        toggle.UpdateWith(false);
        EXPECT_EQ(context.GetSaveBlockers(), (std::vector{Initial, Debug, Debug}));
        toggle.UpdateWith(true);
        EXPECT_EQ(context.GetSaveBlockers(), (std::vector{Initial, Debug})) << "each switch-off needs its own on";
        toggle.UpdateWith(true);
        // By now no Debug blocker is left. Lifting a missing one through the context would log an
        // error, so the switch has to notice this and leave the context alone.
        toggle.UpdateWith(true);
        EXPECT_EQ(context.GetSaveBlockers(), std::vector{Initial});
        EXPECT_FALSE(log.Contains(Level::Error, "trying to remove Debug blocking context"));
    }
}

TEST_F(SaveStartup, VerifiesItsVersionAsset) {
    const struct {
        std::string_view asset;
        std::vector<std::string_view> errors;
    } cases[] = {
        {version8, {}},
        {R"({"type": "SerializationVersion", "currentVersion": 7, "minimumVersion": 8})",
         {"Current serialization version is less than minimum"}},
        {R"({"type": "SerializationVersion", "currentVersion": 0, "minimumVersion": 0})",
         {"Serialization version is less than or equal to 0. Please make sure version is positive number"}},
    };
    for (const auto& test : cases) {
        Game game(folder.Get(), test.asset);
        std::vector<std::string_view> errors;
        // Verify takes no argument, so the asset reaches it through the application that Game
        // keeps alive. The result is held in a variable because the collected views may point into
        // its messages.
        const Framework::ModuleVerificationResult result = SavesInstaller().Verify();
        for (const Framework::VerificationMessage& message : result.GetMessages()) {
            errors.push_back(message.message);
        }
        EXPECT_EQ(errors, test.errors) << test.asset;
    }
    std::filesystem::remove(folder / "content" / "Settings" / "SerializationVersion.json");
    // A plain application is used because the constructor of Game would write the removed asset
    // again.
    const Engine::Application bare({.contentFolder = folder / "content", .dataFolder = data, .addTypes = AddSaveTypes});
    EXPECT_EQ(
        SavesInstaller().Verify().GetMessages().at(0).message,
        "Please, add SerializationVersion asset to Resources/Settings via Create menu (Nimbrel/Saves/Serialization "
        "Version)");
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
