/*
 * Runs the save services end to end over a temporary folder: components ask for a save, a late
 * tick starts it, and later frames let it pack and reach save.dat and save.dat.bak. Saves builds
 * the container, Load plays the start-up sequence, and Settle gives a save time to land. Most
 * tests end one Saves in an inner scope and then read the file directly or open a second Saves on
 * the same folder, because ending the container also writes a save that still waits. The tests
 * cover blocking, order, failed writes and damaged input.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/inject/container.h"
#include "save_fixtures.h"
#include "services/saves/conflict_solver.h"
#include "services/saves/encryption.h"
#include "services/saves/save_pipeline.h"
#include "services/saves/save_worker.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Services {
namespace {

using Engine::Json;
using Testing::CoinsSave;
using Testing::ProgressSave;

// A component whose Advance both changes the state and asks for a save, so the tests use it to set
// off writing. It refuses a record named "broken", which gives them a section that parses well but
// cannot be handed out.
class ProgressKeeper final : public SaveableComponent<ProgressSave> {
public:
    static void Describe(Engine::TypeBuilder<ProgressKeeper>& type) { type.Base<SaveableComponent<ProgressSave>>(); }

    std::shared_ptr<ProgressSave> Serialize() override {
        auto record = std::make_shared<ProgressSave>();
        record->level = level;
        record->name = name;
        return record;
    }
    void Deserialize(const ProgressSave& save, Engine::UtcTime) override {
        // Thrown before either field is assigned, so a refused record leaves no half-read state
        // behind.
        if (save.name == "broken") {
            throw Engine::Error("This progress cannot be read.");
        }
        level = save.level;
        name = save.name;
    }
    void Advance() {
        ++level;
        ScheduleSave();
    }

    // Differs from the initial level 1 in ProgressSave, so a component that was handed initial
    // data can be told from one that was handed nothing.
    int level = 0;
    std::string name;
};

// Never asks for a save itself: its coins reach the file when ProgressKeeper asks, since a save
// holds the sections of both components. postLoaded records whether OnPostLoad was called, which a
// first start must not do.
class CoinKeeper final : public SaveableComponent<CoinsSave> {
public:
    static void Describe(Engine::TypeBuilder<CoinKeeper>& type) { type.Base<SaveableComponent<CoinsSave>>(); }

    std::shared_ptr<CoinsSave> Serialize() override {
        auto record = std::make_shared<CoinsSave>();
        record->coins = coins;
        return record;
    }
    void Deserialize(const CoinsSave& save, Engine::UtcTime) override { coins = save.coins; }
    void OnPostLoad(std::chrono::milliseconds, Engine::UtcTime) override { postLoaded = true; }

    double coins = 0.0;
    bool postLoaded = false;
};

/// Holds the first save back while later ones pack, so that they finish packing first.
class SlowFirstPacker final : public ISavePacker {
public:
    SlowFirstPacker() : packer(SaveKeySettings()) {}
    Json Unpack(std::string_view bytes) const override { return packer.Unpack(bytes); }
    std::string Pack(const Json& document) const override {
        // fetch_add returns the count before adding, so only the first call sees 0 and sleeps; a
        // second pack started meanwhile overtakes it.
        if (packs.fetch_add(1) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return packer.Pack(document);
    }

private:
    SavePacker packer;
    // Mutable because Pack is const, and atomic because two packs can run at the same time.
    mutable std::atomic<int> packs = 0;
};

/// The save services over one data folder, with two components, as the saves module binds them.
class Saves {
public:
    explicit Saves(const std::filesystem::path& folder, bool slowFirstPack = false) {
        container.Bind<const SaveSections>().FromInstance(sections);
        container.Bind<const Serialization>().FromInstance(versions);
        container.Bind<ISaveablesRegistry>().To<SaveablesRegistry>();
        container.Bind<IAutoConflictSolver>().To<AutoConflictSolver>();
        container.Bind<SavePipeline>();
        container.Bind<ISaver>().To<Saver>();
        container.Bind<ISaveContext>().To<SaveContext>();
        container.Bind<ISaveScheduler>().To<SaveScheduler>();
        container.Bind<ISaveWorker>().To<SaveWorker>();
        // Only the choice of packer differs; both pack with the default key settings, so
        // ReadDocument can open either one's file.
        if (slowFirstPack) {
            container.Bind<ISavePacker>().To<SlowFirstPacker>();
        } else {
            container.Bind<ISavePacker>().FromMethod(
                [](Engine::Container&) { return std::make_unique<SavePacker>(SaveKeySettings()); });
        }
        container.Bind<ISaveParser>().FromMethod(
            [this](Engine::Container&) { return std::make_unique<SaveParser>(sections, versions); });
        // Remote and Local are two workers over the same folder, so both read the same save.dat.
        // One damaged file therefore counts as two corrupted copies, and one missing file as two
        // empty ones. The lambdas hold their own copy of the path, as the constructor's argument
        // may be gone when they run.
        container.Bind<ISaveIoWorker>().WithId("Remote").FromMethod(
            [folder](Engine::Container&) { return std::make_unique<LocalSaveWorker>(folder); });
        container.Bind<ISaveIoWorker>().WithId("Local").FromMethod(
            [folder](Engine::Container&) { return std::make_unique<LocalSaveWorker>(folder); });
        container.Bind<ISaveInjector>().FromMethod([this](Engine::Container&) {
            auto injector = std::make_unique<SaveInjector>();
            injector->AutoRegisterSaves(sections);
            return injector;
        });
        container.Bind<ISaveConverter>().FromMethod([this](Engine::Container&) {
            auto converter = std::make_unique<SaveConverter>();
            // Saves below the minimum version are dropped instead of converted, which leaves an
            // empty save and not a corrupted one.
            converter->AddConverter(std::make_unique<DropOlderSavesConverter>(versions.minimumVersion));
            return converter;
        });
        container.Bind<ProgressKeeper>().Eager();
        container.Bind<CoinKeeper>().Eager();
        container.Start();
    }

    /// What start-up does: read both copies, choose, hand out, allow saving.
    void Load() {
        // Each GetResult takes the model at once, with no frame run in between, so both copies are
        // at hand before the solver compares them.
        auto& pipeline = container.Resolve<SavePipeline>();
        auto remote = std::make_shared<RemoteSaveData>(
            pipeline.GetSaveModelAsync(&container.Resolve<ISaveIoWorker>("Remote"), std::nullopt).GetResult());
        auto local = std::make_shared<LocalSaveData>(
            pipeline.GetSaveModelAsync(&container.Resolve<ISaveIoWorker>("Local"), std::nullopt).GetResult());
        const ConflictSolveResult solved = container.Resolve<IAutoConflictSolver>().Solve(local, remote);
        status = solved.status;
        // With both copies empty or corrupted there is nothing to choose, so the initial data is
        // handed out and solved.result is not touched.
        const bool initial =
            solved.status == ConflictSolveStatus::BothCorrupted || solved.status == ConflictSolveStatus::BothEmpty;
        container.Resolve<ISaver>().LoadFromSave(initial ? InitialSaveData() : *solved.result);
        // Comes last: until the Initial blocker is lifted, a save asked for is dropped, so
        // components that are not loaded yet cannot overwrite the stored progress.
        container.Resolve<ISaveContext>().ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    }

    /// Late updates and frames until every save asked for has reached the file.
    void Settle(const std::filesystem::path& file, int minimumFrames = 3) {
        container.LateTick();
        // Runs at least 20 rounds of 5 ms or more, and at most 200, about a second, while the file
        // does not appear. When the file is already there from an earlier run, its presence says
        // nothing about the new save, and the 20 rounds are what gives it time. A larger minimum,
        // such as 40, stretches that to 200 ms.
        for (int i = 0; i < 200 && (i < minimumFrames || !std::filesystem::exists(file) || i < 20); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            world.Frames();
        }
    }

    ProgressKeeper& Progress() { return container.Resolve<ProgressKeeper>(); }
    CoinKeeper& Coins() { return container.Resolve<CoinKeeper>(); }

    // Members are destroyed from the last to the first, so the container goes before the sections
    // and versions that its factories reach through this, and before the world.
    Engine::Testing::TestWorld world;
    SaveSections sections = Testing::MakeSections();
    Serialization versions;
    Engine::Container container;
    ConflictSolveStatus status = ConflictSolveStatus::NotSolved;
};

// Reads the file without the pipeline, so the tests see what was stored and not what a load makes
// of it.
Json ReadDocument(const std::filesystem::path& file) {
    return SavePacker(SaveKeySettings()).Unpack(Engine::ReadFile(file));
}

class SavePipelines : public testing::Test {
protected:
    Engine::Testing::TemporaryFolder folder;
    // Built from folder, which therefore has to be declared first.
    std::filesystem::path file = folder / "save.dat";
    Engine::Testing::LogCapture log;
};

TEST_F(SavePipelines, KeepProgressAcrossRunsWithSectionsInRegistrationOrder) {
    {
        Saves saves(folder.Get());
        saves.Load();
        EXPECT_EQ(saves.status, ConflictSolveStatus::BothEmpty);
        EXPECT_FALSE(saves.Coins().postLoaded) << "a first start has no save to follow";
        // Set without asking for a save; the ones that Advance asks for below must carry it along.
        saves.Coins().coins = 12.5;
        for (int i = 0; i < 10; ++i) {
            saves.Progress().Advance();
        }
        saves.Settle(file);
    }
    const Json document = ReadDocument(file);
    // The header and the two sections, which follow in the order of MakeSections.
    ASSERT_EQ(document.Size(), 3U);
    EXPECT_EQ(document.GetMembers()[1].first, "Progress");
    EXPECT_EQ(document.GetMembers()[2].first, "Coins");
    EXPECT_TRUE(document["header"]["saveDate"].IsDate());
    EXPECT_EQ(ReadDocument(folder / "save.dat.bak"), document) << "each save is written twice";

    Saves again(folder.Get());
    again.Load();
    EXPECT_EQ(again.status, ConflictSolveStatus::Solved);
    EXPECT_EQ(again.Progress().level, 11) << "from its initial level 1";
    EXPECT_EQ(again.Coins().coins, 12.5);
    EXPECT_TRUE(again.Coins().postLoaded);
}

TEST_F(SavePipelines, DropSavesWhileBlockedAndWriteTheWaitingOneAtTheEnd) {
    {
        Saves saves(folder.Get());
        // Asked for before Load, while the Initial blocker still stands, so this save is dropped
        // with a warning and the file never appears. Settle uses up its 200 rounds here.
        saves.Progress().Advance();
        saves.Settle(file);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "Save was not performed - Initial"));
        saves.Load();
        // Load has lifted this blocker already, so lifting it again logs an error and changes
        // nothing else.
        saves.container.Resolve<ISaveContext>().ApplyBehaviour(SaveBehaviour::SaveEnabled,
                                                               SaveBlockingContext::Initial);
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error,
                                 "trying to remove Initial blocking context when it wasn't blocking!"));
        auto& context = saves.container.Resolve<ISaveContext>();
        // Blockers are counted and not merely set: after two disables and one enable the context
        // is still blocked, and only the second enable frees it.
        context.ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Debug);
        context.ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Debug);
        context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Debug);
        EXPECT_TRUE(context.IsBlocked());
        context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Debug);
        saves.Progress().level = 41;
        // Raises the level from 41 to 42. No late tick follows, so the write can only come from
        // the end of the scope.
        saves.Progress().Advance();
        // Asked for but not yet written when the run ends.
    }
    EXPECT_EQ(ReadDocument(file)["Progress"]["level"], Json(42));
}

TEST_F(SavePipelines, LandOverlappingSavesInTheOrderInWhichTheyWereAsked) {
    {
        Saves saves(folder.Get(), true);
        saves.Load();
        // The first save holds level 2 and sleeps 100 ms while packing; the second holds level 3
        // and is packed long before. Written in the order of packing, the file would end with
        // level 2.
        saves.Progress().Advance();
        saves.container.LateTick();
        saves.Progress().Advance();
        saves.container.LateTick();
        saves.world.Frames();
        // Forty rounds take at least 200 ms, which outlasts the 100 ms that the first pack is held
        // back.
        saves.Settle(file, 40);
    }
    // The first save packed last, and still did not replace the second.
    EXPECT_EQ(ReadDocument(file)["Progress"]["level"], Json(3));
    EXPECT_EQ(ReadDocument(folder / "save.dat.bak")["Progress"]["level"], Json(3));
}

TEST_F(SavePipelines, KeepTheSectionOfAComponentThatCannotReadItAndLoadTheRest) {
    // The date and the version stand here as text, and the save must load all the same. "Gone"
    // belongs to no registered section.
    Json document = Engine::ParseJson(
        R"({"header": {"saveDate": "2024-05-01T12:30:00.000Z", "serializationVersion": "8"},
            "Progress": {"level": 7, "name": "broken"}, "Gone": {"x": 1}, "Coins": {"coins": 5}})",
        "test");
    Engine::WriteFile(file, SavePacker(SaveKeySettings()).Pack(document));
    {
        Saves saves(folder.Get());
        saves.Load();
        EXPECT_TRUE(
            log.Contains(Engine::Log::Level::Error, "Error during deserializing: This progress cannot be read."));
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Could not insert into "));
        EXPECT_EQ(saves.Progress().level, 1) << "the failed one starts from its initial data";
        EXPECT_EQ(saves.Coins().coins, 5.0);
        EXPECT_TRUE(saves.Coins().postLoaded);
        saves.Coins().coins = 6;
        // Takes the level in memory from 1 to 2, yet the file must keep the 7 it had: a section
        // that could not be read is written back as it was, so the player's data is not replaced
        // by a fresh start's.
        saves.Progress().Advance();
        saves.Settle(file);
    }
    const Json written = ReadDocument(file);
    EXPECT_EQ(written["Progress"], Engine::ParseJson(R"({"level": 7, "name": "broken"})", "expected"));
    EXPECT_EQ(written["Coins"]["coins"], Json(6));
    // A section that no component knows is not carried over, unlike one that is known but failed
    // to load.
    EXPECT_EQ(written.Find("Gone"), nullptr);
}

TEST_F(SavePipelines, LeaveTheOldOrTheNewProgressWhenAWriteFailsAtAnyStep) {
    {
        Saves saves(folder.Get());
        saves.Load();
        saves.Progress().Advance();
        saves.Settle(file);
    }
    // The level in the file after the first run: the initial 1 and one Advance.
    int level = 2;
    // The empty entry matches none of the steps, so that round writes normally and takes the file
    // from 2 to 3. In each later round the component loads 3 and advances to 4 in memory, the
    // write fails, and the file must still say 3.
    for (const std::string_view failing : {"", "create", "write", "sync", "backup", "replace"}) {
        // Every write of the save fails at that step, as on a full disk.
        Engine::SetWriteStepHook([&](std::string_view step) { return step == failing ? ENOSPC : 0; });
        {
            Saves saves(folder.Get());
            saves.Load();
            EXPECT_EQ(saves.Progress().level, level) << failing;
            saves.Progress().Advance();
            saves.Settle(file);
        }
        // Cleared only after Saves is gone, because its end may write too, and before the next
        // turn, because the hook refers to the loop variable.
        Engine::SetWriteStepHook({});
        level += failing.empty() ? 1 : 0;
        EXPECT_EQ(ReadDocument(file)["Progress"]["level"], Json(level)) << failing;
    }
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "The save was not written: "));
}

TEST_F(SavePipelines, CountDamagedSavesAsCorruptedAndStartAfresh) {
    // Derives the key through the helper, so the cases below can encrypt bytes that the packer
    // itself would never produce.
    const std::string key =
        EncryptionHelper::GenerateKey(std::string("\xa3\xf1\x7c\x0e\x9b\x52\xd6\x48\x1e\x7f\x0c\x3a\x95\xb2\xd7\x4e"
                                                  "\x60\xc8\xf1\xa2\xe7\x39\x4b\x5d\x0f\x6a\x8c\x3e\x1b\x9d\x72\x50",
                                                  32),
                                      std::string("\x5e\x0a\x7d\x13\xc2\xf9\xb8\x46", 8), 16);
    const std::string good = EncryptionHelper::Encrypt(key, Testing::ProgressDocument());
    std::string flipped = good;
    // Byte size - 20 lies in the last block but one, at index 12. CBC then garbles that block and
    // flips the same bit at index 12 of the last one. The document has 103 bytes and is padded to
    // 112, so that byte is padding and turns from 0x09 to 0x49.
    flipped[flipped.size() - 20] ^= 0x40;
    std::string deep = Testing::Document("");
    for (int i = 0; i < 1100; ++i) {
        deep = Testing::Document(Testing::Element(0x03, "d", deep));
    }
    // The cases fail at different depths: some do not decrypt, some decrypt to BSON that cannot be
    // read, and the rest are readable text or BSON whose header or section has the wrong type. A
    // file of no bytes counts as corrupted, while a missing file counts as empty. The truncated
    // case loses one whole block, so its length is still a multiple of 16.
    const std::pair<std::string_view, std::string> cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 16)},
        {"flipped", flipped},
        {"huge length", EncryptionHelper::Encrypt(
                            key, Testing::Document(Testing::Element(0x02, "t", Testing::Int32(0x7FFFFFF0) + "ab")))},
        {"deep BSON", EncryptionHelper::Encrypt(key, deep)},
        {"deep text", Engine::ToUtf16Le(std::string(5000, '['))},
        {"text list", Engine::ToUtf16Le("[1, 2]")},
        {"wrong field", Engine::ToUtf16Le(R"({"Progress": {"level": "seven"}})")},
        {"wrong section", Engine::ToUtf16Le(R"({"Progress": [1]})")},
        {"null section", Engine::ToUtf16Le(R"({"Progress": null})")},
        {"wrong header", Engine::ToUtf16Le(R"({"header": 5})")},
        {"wrong version", Engine::ToUtf16Le(R"({"header": {"serializationVersion": "eight"}})")},
        {"wrong date",
         EncryptionHelper::Encrypt(
             key, Testing::Document(Testing::Element(
                      0x03, "header", Testing::Document(Testing::Element(0x10, "saveDate", Testing::Int32(5))))))},
    };
    for (const auto& [name, bytes] : cases) {
        // Emptied for each case, so that the count of two errors below belongs to this case alone.
        log.Clear();
        Engine::WriteFile(file, bytes);
        Saves saves(folder.Get());
        saves.Load();
        EXPECT_EQ(saves.status, ConflictSolveStatus::BothCorrupted) << name;
        EXPECT_EQ(saves.Progress().level, 1) << name;
        EXPECT_EQ(log.GetTexts(Engine::Log::Level::Error).size(), 2U) << name << ": one line for each copy";
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Error while processing save by LocalSaveWorker: "))
            << name;
    }
    log.Clear();
    // Version 7 is sound but below the minimum of 8, so the converter drops it and both copies
    // count as empty, with no corruption reported.
    Engine::WriteFile(file, EncryptionHelper::Encrypt(key, Testing::ProgressDocument(7)));
    Saves old(folder.Get());
    old.Load();
    EXPECT_EQ(old.status, ConflictSolveStatus::BothEmpty);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Log,
                             "Using <color=yellow>Kestrova::Vortane::Services::DropOlderSavesConverter</color> to "
                             "convert save into <color=green>8</color> version"));
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
