/*
 * Checks that a file is replaced as a whole or not at all, and that faults name the file. Tests
 * write into a private folder, make a write fail through a size limit, a folder in the way or a
 * hook on its steps, then read the file back and count what is left in the folder. The hook test
 * also ends a child process in the middle of a write, where no cleaning up can happen.
 */
#include "engine/core/files.h"

#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/errors.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

/// A folder of its own for each test, removed afterwards.
class Files : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side apart. Removing the folder
        // first clears what an ended run with the same id may have left.
        folder = std::filesystem::temp_directory_path() /
                 Format("files-{0}-{1}", getpid(), testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(Files, WriteAndReadBackBytesIncludingNulsAndCreateFolders) {
    const std::filesystem::path path = folder / "deep" / "er" / "data.bin";
    // The length is given because the text would otherwise end at the NUL: the four bytes are a,
    // 0, b and 255.
    const std::string bytes("a\0b\xFF", 4);
    WriteFile(path, bytes);
    EXPECT_EQ(ReadFile(path), bytes);
    WriteFile(path, "");
    EXPECT_EQ(ReadFile(path), "");
    // The default iterator marks the end of a folder, so the distance is the number of its
    // entries.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1)
        << "a temporary file stayed";
}

TEST_F(Files, KeepTheOldFileWholeWhenWritingFails) {
    const std::filesystem::path path = folder / "settings.json";
    WriteFile(path, "old");
    // A limit on the size of files stops the write half-way, whatever rights the test has.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error instead, so this must come before the limit is set.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered, to 4 bytes. The hard one stays, so the old value can be put
    // back without special rights.
    small.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &small);
    try {
        WriteFile(path, "a new text that does not fit");
        // FAIL would return from the test here and leave the limit and the signal changed for
        // whatever runs next.
        ADD_FAILURE();
    } catch (const DataError& error) {
        EXPECT_EQ(error.GetFile(), path.string());
        EXPECT_NE(error.GetReason().find("too large"), std::string::npos) << error.what();
    }
    // The limit goes back before the signal, so that no write can meet the limit with the deadly
    // default in force.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "a temporary file stayed";
}

TEST_F(Files, KeepTheOldFileWholeWhenTheNameCannotBeTaken) {
    // A folder stands where the file should go: the rename fails after the temporary file was written.
    const std::filesystem::path path = folder / "taken";
    // A folder with something in it cannot be replaced by renaming a file over it.
    std::filesystem::create_directories(path / "inside");
    EXPECT_THROW(WriteFile(path, "new"), DataError);
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "a temporary file stayed";
}

TEST_F(Files, KeepABackupOfThePreviousContentBesideTheNamedTemporaryFile) {
    const std::filesystem::path path = folder / "save.dat";
    const WriteOptions options{.temporary = folder / "save.dat.tmp", .backup = folder / "save.dat.bak"};
    WriteFile(path, "first", options);
    // The first write finds no earlier content, so no backup appears. The second moves "first"
    // into the backup.
    EXPECT_FALSE(std::filesystem::exists(options.backup)) << "there was nothing to back up";
    WriteFile(path, "second", options);
    EXPECT_EQ(ReadFile(path), "second");
    EXPECT_EQ(ReadFile(options.backup), "first");
    EXPECT_FALSE(std::filesystem::exists(options.temporary));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "a temporary file stayed";
}

/// Stops a backed-up write at each of its steps, by a failing step or by ending the process there, and reads what
/// the file's name holds afterwards.
TEST_F(Files, LeaveTheOldOrTheNewContentWhereverAWriteStops) {
    const std::filesystem::path path = folder / "save.dat";
    const WriteOptions options{.temporary = folder / "save.dat.tmp", .backup = folder / "save.dat.bak"};
    for (const bool kill : {false, true}) {
        // The loop has no end condition: stop grows by one until a write gets through with no step
        // left to stop, and that run leaves through the break.
        for (int stop = 1;; ++stop) {
            // Every round starts from "old" and no backup, whatever the round before left behind.
            WriteFile(path, "old", {});
            std::filesystem::remove(options.backup);
            int steps = 0;
            // A step fails with the error number that the hook returns, and 0 lets it go on.
            // ENOSPC gives the message about space that is looked for below.
            const auto countAndStop = [&](std::string_view) { return ++steps == stop ? ENOSPC : 0; };
            bool finished = false;
            if (kill) {
                const pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    // Set in the child only, so the parent's writes are not touched. _exit ends
                    // the process on the spot, with no destructors run; the comma makes both
                    // branches an int.
                    SetWriteStepHook([&](std::string_view) { return ++steps == stop ? (_exit(0), 0) : 0; });
                    WriteFile(path, "new", options);
                    // Status 1 says that the write came to its end, and 0 that it was stopped on
                    // the way.
                    _exit(1);
                }
                int status = 0;
                waitpid(child, &status, 0);
                finished = WEXITSTATUS(status) == 1;
            } else {
                SetWriteStepHook(countAndStop);
                try {
                    WriteFile(path, "new", options);
                    finished = true;
                } catch (const DataError& error) {
                    EXPECT_NE(error.GetReason().find("space"), std::string::npos) << error.what();
                }
                // Taken away at once, because the next round's own write of "old" must not be
                // stopped.
                SetWriteStepHook({});
            }
            const std::string content = ReadFile(path);
            EXPECT_TRUE(content == "old" || content == "new") << "step " << stop << ", kill " << kill;
            // A write that fails must leave the old content and remove its temporary file. An
            // ended process cannot clean up, and may have stopped after the new content was in
            // place, so it is held only to the check above.
            if (!kill && !finished) {
                EXPECT_EQ(content, "old") << "a failed write changed the file at step " << stop;
                EXPECT_FALSE(std::filesystem::exists(options.temporary)) << "step " << stop;
            }
            if (finished) {
                EXPECT_EQ(content, "new");
                EXPECT_EQ(ReadFile(options.backup), "old");
                // Guards against a hook that is hardly called: at least five steps must have been
                // stopped before this run got through.
                EXPECT_GT(stop, 5) << "every step was stopped once";
                break;
            }
        }
    }
    // Whatever the ended processes left behind has names that the next write takes over, so nothing piles up.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_TRUE(entry.path() == path || entry.path() == options.backup || entry.path() == options.temporary ||
                    entry.path().filename() == "save.dat.bak.tmp")
            << entry.path();
    }
}

TEST_F(Files, ReportMissingFilesAndBadJsonWithTheFileName) {
    const std::filesystem::path missing = folder / "missing.json";
    try {
        (void)ReadFile(missing);
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(error.GetFile(), missing.string());
        // The field is empty because the fault concerns the file as a whole.
        EXPECT_EQ(error.GetField(), "");
        EXPECT_NE(error.GetReason().find("No such file"), std::string::npos) << error.what();
    }
    WriteFile(folder / "bad.json", "{\n  \"a\": 1,\n}");
    try {
        (void)ReadJsonFile(folder / "bad.json");
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(error.GetFile(), (folder / "bad.json").string());
        // The comma after 1 promises another member, so the fault lies at the closing brace: third
        // line, first column, both counted from 1.
        EXPECT_TRUE(error.GetReason().starts_with("line 3, column 1: ")) << error.what();
    }
    // On Linux a folder can be opened for reading and fails only when read, so the reading itself
    // has to be checked too.
    EXPECT_THROW((void)ReadFile(folder), DataError);
}

}  // namespace
}  // namespace Engine
