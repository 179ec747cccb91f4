#include <algorithm>
#include <chrono>
#include <random>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "services/saves/save_packer.h"
#include "support/run_program.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Engine::Testing::ProgramResult;
using Engine::Testing::RunProgram;

ProgramResult RunGame(const std::filesystem::path& data, int seed, const std::string& script,
                      std::optional<std::chrono::milliseconds> killAfter = std::nullopt) {
    return RunProgram(VORTANE_DEV_PROGRAM,
                      {"run", "-", "--no-render", "--data-dir", data.string(), "--seed", std::to_string(seed)}, script,
                      killAfter);
}

/// The level that the save in the folder holds; 1 before the first save.
int SavedLevel(const std::filesystem::path& data) {
    const std::filesystem::path file = data / "save.dat";
    if (!std::filesystem::exists(file)) {
        return 1;
    }
    const Engine::Json document =
        Vortane::Services::SavePacker{Vortane::Services::SaveKeySettings()}.Unpack(Engine::ReadFile(file));
    return static_cast<int>(document["LevelSave"]["Level"].GetInteger());
}

/// The last level that the run played to the end, by its log; 0 for none.
int LastLevelWon(const std::string& log) {
    static const std::regex played(R"(Played level (\d+) to the end)");
    int last = 0;
    for (auto match = std::sregex_iterator(log.begin(), log.end(), played); match != std::sregex_iterator(); ++match) {
        last = std::max(last, std::stoi((*match)[1]));
    }
    return last;
}

/// The game plays on through levels while the system ends it at random moments: each time the next start reads
/// its saves without a complaint, and the saved level is never behind the last level won, whose save is the one
/// that may have been in flight, nor behind what was saved before.
TEST(KilledRun, EndingTheProcessAtRandomMomentsLosesAtMostTheSaveInFlight) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";

    // A whole first level measures how fast this build plays, so that the moments fall within play on any build.
    const auto started = std::chrono::steady_clock::now();
    const ProgramResult first = RunGame(data, 0, "play 1\n");
    const auto level =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(SavedLevel(data), 2);

    std::mt19937 random(15);
    std::uniform_int_distribution<std::int64_t> moment(level.count() / 10, level.count() * 5 / 2);
    int saved = 2;
    for (int kill = 1; kill <= 8; ++kill) {
        const std::chrono::milliseconds after(moment(random));
        const ProgramResult killed = RunGame(data, kill, "play 40\n", after);
        ASSERT_EQ(killed.status, -1) << "the run ended by itself before " << after.count() << " ms" << killed.output;
        const int won = LastLevelWon(killed.output);
        const int now = SavedLevel(data);
        EXPECT_GE(now, std::max(saved, won)) << "killed after " << after.count() << " ms:\n" << killed.output;
        saved = now;

        const ProgramResult again = RunGame(data, kill, "until-window CraftingWindow 60\n");
        ASSERT_EQ(again.status, 0) << again.output << again.errors;
        for (const char* complaint : {"Can not decrypt save", "The save could not be read", "ERROR"}) {
            EXPECT_EQ(again.output.find(complaint), std::string::npos) << "killed after " << after.count() << " ms\n"
                                                                       << again.output;
        }
        EXPECT_EQ(SavedLevel(data), saved) << "starting again moved the progress";
    }

    const ProgramResult last = RunGame(data, 9, "play 1\n");
    ASSERT_EQ(last.status, 0) << last.output;
    EXPECT_NE(last.output.find(Engine::Format("Played level {0} to the end, 1 of 1.", saved)), std::string::npos)
        << last.output;
    // What the ended processes left half-written has names that the next write takes over, so nothing piles up.
    static const std::regex ownName(R"(\.\d+-\d+\.tmp$)");
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(data)) {
        EXPECT_FALSE(std::regex_search(entry.path().filename().string(), ownName)) << entry.path();
    }
}

}  // namespace
}  // namespace Kestrova::Dev
