/*
 * Checks the store that keeps settings in one JSON file: exact values, noticing changes, damaged
 * files, replacing the file whole, and the moments at which the application saves. A typical test
 * changes a store in memory, saves it and builds a second store on the same path, which can know
 * only what reached the file. Listings of the folder show which files remain, and the captured log
 * shows what was reported.
 */
#include "engine/platform/stored_settings.h"

#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Engine {
namespace {

class StoredSettingsTest : public testing::Test {
protected:
    std::filesystem::path File() const { return folder / "settings.json"; }

    // Sorted, because directory iteration has no fixed order and the tests compare whole listings.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Get())) {
            names.push_back(entry.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }

    Testing::LogCapture log;
    Testing::TemporaryFolder folder;
};

TEST_F(StoredSettingsTest, ValuesOfEachKindReadBackExactlyFromTheFile) {
    // Values that are easily lost in text, such as the sign of zero, the smallest denormal and the
    // infinities. 16777217 is one past 2 to the 24th and has no float of its own, so it is already
    // 16777216 here.
    const float floats[] = {0.1F, -0.0F, 1.0F, FLT_MIN, FLT_TRUE_MIN, FLT_MAX, 16777217.0F, INFINITY, -INFINITY};
    {
        StoredSettings settings(File());
        EXPECT_FALSE(settings.HasChanges());
        settings.SetString("name", "Ånne \"quoted\"");
        // The lowest int. It is written as a subtraction because 2147483648 does not fit an int
        // and so cannot be negated as one.
        settings.SetInt("coins", -2147483647 - 1);
        settings.SetInt("gone", 1);
        settings.SetFloat("nan", NAN);
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            settings.SetFloat("float" + std::to_string(i), floats[i]);
        }
        settings.DeleteKey("gone");
        settings.Save();
        EXPECT_FALSE(settings.HasChanges());
    }
    const StoredSettings settings(File());
    EXPECT_EQ(settings.GetString("name"), "Ånne \"quoted\"");
    EXPECT_EQ(settings.GetInt("coins"), -2147483647 - 1);
    EXPECT_FALSE(settings.HasKey("gone"));
    // NaN equals nothing, itself included, so it is kept out of the array and has a check of its
    // own.
    EXPECT_TRUE(std::isnan(settings.GetFloat("nan")));
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // The default of 42 is not in the list, so a lost key cannot pass for a stored value.
        const float read = settings.GetFloat("float" + std::to_string(i), 42.0F);
        // Bits are compared because == calls -0.0 and 0.0 equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    // A value of another kind is as good as absent.
    EXPECT_EQ(settings.GetInt("name", 5), 5);
    EXPECT_EQ(settings.GetString("coins", "none"), "none");
    EXPECT_EQ(settings.GetFloat("coins", 2.5F), 2.5F);
    EXPECT_TRUE(log.GetLines().empty());
}

TEST_F(StoredSettingsTest, OnlyRealChangesWaitForAWrite) {
    StoredSettings settings(File());
    settings.SetInt("level", 3);
    settings.Save();
    // Setting the value already held and deleting a key that is not there leave nothing to write.
    settings.SetInt("level", 3);
    settings.DeleteKey("absent");
    EXPECT_FALSE(settings.HasChanges());
    settings.SetFloat("level", 3.0F);
    EXPECT_TRUE(settings.HasChanges()) << "another kind is another value";
    // Emptying the store is a change like any other and needs a save; without one the old value
    // would come back from the file.
    settings.DeleteAll();
    EXPECT_TRUE(settings.HasChanges());
    EXPECT_FALSE(settings.HasKey("level"));
    settings.Save();
    EXPECT_FALSE(StoredSettings(File()).HasKey("level"));
}

TEST_F(StoredSettingsTest, ADamagedFileIsSetAsideAndTheGameStartsEmpty) {
    // In order: JSON cut off before its last brace, a root that is no object, a value without its
    // kind, an int with a fraction, two kinds at once, a word for a float, and a number beyond the
    // largest float, which is about 3.4e38.
    const std::string_view damaged[] = {
        "{\"coins\": {\"int\": 5}",
        "[1, 2]",
        "{\"coins\": 5}",
        "{\"coins\": {\"int\": 1.5}}",
        "{\"coins\": {\"int\": 1, \"text\": \"a\"}}",
        "{\"volume\": {\"float\": \"loud\"}}",
        "{\"volume\": {\"float\": 1e300}}",
    };
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        WriteFile(File(), damaged[i]);
        // Emptied in each round, so that the single warning expected belongs to this file alone.
        log.Clear();
        const StoredSettings settings(File());
        EXPECT_FALSE(settings.HasKey("coins")) << damaged[i];
        EXPECT_FALSE(settings.HasKey("volume")) << damaged[i];
        ASSERT_EQ(log.GetTexts(Log::Level::Warning).size(), 1U) << damaged[i];
        EXPECT_TRUE(log.Contains(Log::Level::Warning, "set aside")) << damaged[i];
        // Earlier copies are not overwritten: the first is settings.json.damaged and later ones
        // are numbered from 2, so i = 1 gives damaged-2 and i = 6 gives damaged-7.
        const std::string aside = i == 0 ? "settings.json.damaged" : "settings.json.damaged-" + std::to_string(i + 1);
        EXPECT_EQ(ReadFile(folder / aside), damaged[i]) << "kept whole under its new name";
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
    StoredSettings settings(File());
    settings.SetInt("coins", 1);
    settings.Save();
    EXPECT_EQ(StoredSettings(File()).GetInt("coins"), 1);
    // Seven files set aside and the new settings.json make eight.
    EXPECT_EQ(FolderEntries().size(), std::size(damaged) + 1);
}

TEST_F(StoredSettingsTest, AWriteReplacesTheFileWholeAndAFailedOneKeepsTheChanges) {
    StoredSettings settings(File());
    settings.SetString("first", "1");
    settings.Save();
    // A second name for the old file: a write into it in place would show through.
    std::filesystem::create_hard_link(File(), folder / "old");
    settings.SetString("second", "2");
    settings.Save();
    EXPECT_FALSE(StoredSettings(folder / "old").HasKey("second"));
    EXPECT_TRUE(StoredSettings(File()).HasKey("second"));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"old", "settings.json"})) << "no temporary file stays";

    // The store is built first, and then a plain file takes the name of its folder, so no folder
    // can be made there and the write has to fail.
    StoredSettings lost(folder / "file" / "settings.json");
    WriteFile(folder / "file", "");
    lost.SetInt("coins", 3);
    lost.Save();
    // The change still counts as unwritten, so a later save can try again.
    EXPECT_TRUE(lost.HasChanges());
    EXPECT_EQ(log.GetTexts(Log::Level::Error).size(), 1U);
}

/// The process ends in the middle of a write, as when the system kills it: the next write takes over what it left.
TEST_F(StoredSettingsTest, AWriteThatTheProcessDidNotFinishLeavesNothingBehindTheNextOne) {
    StoredSettings settings(File());
    settings.SetString("first", "1");
    settings.Save();
    settings.SetString("second", "2");
    // The child gets a copy of the store with its unwritten change, so it can die in the write
    // while the parent still holds that change.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends the child with status 0 when the write reaches its "sync" step. _exit runs no
        // destructors or exit handlers, so nothing is tidied up. The comma expression only gives
        // the lambda its int result.
        SetWriteStepHook([](std::string_view step) { return step == "sync" ? (_exit(0), 0) : 0; });
        settings.Save();
        // Reached only if the hook did not end the process; the parent then sees status 1 and
        // fails.
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the write went past its flush";
    EXPECT_FALSE(StoredSettings(File()).HasKey("second"));
    settings.Save();
    EXPECT_TRUE(StoredSettings(File()).HasKey("second"));
    // Whatever the child left is gone as well, since the listing holds the settings file alone.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"settings.json"}));
}

/// The application writes the settings soon after a change, after the pause handlers and at quit.
TEST_F(StoredSettingsTest, TheApplicationWritesSoonAfterAChangeOnPauseAndAtQuit) {
    WriteFile(folder / "content" / "scene.json", "{}");
    Application application(
        {.contentFolder = folder / "content", .dataFolder = folder / "data", .clock = ClockKind::Virtual});
    const std::filesystem::path file = folder / "data" / "settings.json";
    // Builds a new store on each call, so it sees what is on disk and not what the application
    // holds in memory. -1 means that the key is absent.
    const auto stored = [&](std::string_view key) { return StoredSettings(file).GetInt(key, -1); };

    application.GetSettings().SetInt("coins", 10);
    application.RunFrame();
    EXPECT_EQ(stored("coins"), -1) << "a burst of changes waits a little";
    // The frame before and these 35 make 36, which is 0.6 seconds at 60 frames a second.
    for (int frame = 1; frame < 36; ++frame) {
        application.RunFrame();
    }
    EXPECT_EQ(stored("coins"), 10) << "written within about half a second";

    application.Paused.Add(&application, [&](bool) { application.GetSettings().SetInt("paused", 1); });
    // No frame runs between this call and the check, so the write must happen inside the call,
    // after the handler has set the key.
    application.SetPaused(true);
    EXPECT_EQ(stored("paused"), 1) << "written after the pause handlers ran";

    application.Quitting.Add(&application, [&] { application.GetSettings().SetInt("quit", 1); });
    // Called outside a frame, so the handlers and the write must both be done when it returns.
    application.Quit();
    EXPECT_EQ(stored("quit"), 1) << "written after the quit handlers ran";
}

}  // namespace
}  // namespace Engine
