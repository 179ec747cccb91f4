#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/inject/signal_bus.h"
#include "game/common/level_signals.h"
#include "game_run.h"
#include "support/run_program.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Engine::Testing::ProgramResult;

/// How long each level's first completed attempt lasted, by level number, from the analytics events of a journal.
std::map<int, double> CompletedPlayTimes(const std::string& journal) {
    static const std::regex ended(
        R"re("name":"LevelEnded","parameters":\{"level":(\d+),"attempt":\d+,[^}]*"playTime":([0-9.]+),[^}]*"type":"Completed")re");
    std::map<int, double> times;
    for (auto match = std::sregex_iterator(journal.begin(), journal.end(), ended); match != std::sregex_iterator();
         ++match) {
        times.try_emplace(std::stoi((*match)[1]), std::stod((*match)[2]));
    }
    return times;
}

/// The whole campaign and the start of its loop, from an empty data folder, as `play` plays it: it crafts with what
/// home offers and taps the nearest target four times a second, a pace that a player keeps up. Every level of the
/// forty lasts from 20 to 60 seconds, and after the last the order loops from the eleventh.
TEST(Campaign, FortyFiveLevelsPlayThroughWithoutAnErrorAndEachLevelLastsTwentyToSixtySeconds) {
    const Engine::Testing::TemporaryFolder folder;
    const std::string journal = (folder / "journal.jsonl").string();
    const ProgramResult result = Engine::Testing::RunProgram(
        VORTANE_DEV_PROGRAM,
        {"run", "-", "--no-render", "--data-dir", (folder / "data").string(), "--journal", journal, "--seed", "5"},
        "play 45\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(result.output.find("ERROR"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("LOG Played level 45 to the end, 45 of 45."), std::string::npos);
    EXPECT_NE(result.output.find("Loading level 40 with id: Level_40, area: Area_12"), std::string::npos);
    EXPECT_NE(result.output.find("Loading level 41 with id: Level_11, area: Area_11"), std::string::npos)
        << "the loop starts again at the eleventh level";
    const std::map<int, double> times = CompletedPlayTimes(Engine::ReadFile(journal));
    for (int level = 1; level <= 40; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(times.contains(level));
        EXPECT_GE(times.at(level), 20.0);
        EXPECT_LE(times.at(level), 60.0);
        std::cout << "Level " << level << ": " << times.at(level) << " s\n";
    }
}

/// Home holds what it held from one visit to the next: the counts at each arrival after the first levels are at most
/// those after the first level, but for what a moment of home moves by itself (a tween or an effect just starting or
/// ending). A coroutine, a subscription or a listener that a visit leaves behind shows as a count that climbs.
TEST(Campaign, HomeHoldsTheSameObjectsTasksTweensAndListenersFromOneVisitToTheNext) {
    const Engine::Testing::TemporaryFolder folder;
    const std::string stats = (folder / "stats.json").string();
    const ProgramResult result = Engine::Testing::RunProgram(
        VORTANE_DEV_PROGRAM, {"run", "-", "--no-render", "--data-dir", (folder / "data").string(), "--stats", stats},
        "play 3\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const Engine::Json atHome = Engine::ReadJsonFile(stats)["atHome"];
    ASSERT_GE(atHome.Size(), 4U) << "an arrival before the first level and one after each";
    const struct {
        const char* count;
        std::int64_t moves;
    } counts[] = {{"objects", 6}, {"tasks", 0}, {"tweens", 6}, {"listeners", 0}, {"eventListeners", 0}};
    for (std::size_t visit = 2; visit < atHome.Size(); ++visit) {
        for (const auto& c : counts) {
            SCOPED_TRACE(Engine::Format("{0} at arrival {1}", c.count, visit));
            EXPECT_LE(atHome[visit][c.count].GetInteger() - atHome[1][c.count].GetInteger(), c.moves)
                << Engine::ToJsonText(atHome);
        }
    }
}

/// A player who never taps is beaten: from the second level on the enemies reach and kill the player.
TEST(Campaign, APlayerWhoNeverTapsLosesTheSecondLevelAndLaterOnes) {
    for (const int number : {2, 6, 12, 19, 33, 40}) {
        SCOPED_TRACE(number);
        const Engine::Testing::TemporaryFolder folder;
        int failed = 0;
        int completed = 0;
        Testing::RunGame(
            folder / "data", false,
            [&](Engine::Container& container) {
                Testing::StartLevelFromHome(container, number);
                auto& bus = container.Resolve<Engine::SignalBus>();
                bus.Subscribe<Vortane::Game::LevelFailing>([&failed] { ++failed; });
                bus.Subscribe<Vortane::Game::LevelCompleting>([&completed] { ++completed; });
            },
            {}, "wait 120\n");
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(completed, 0);
    }
}

}  // namespace
}  // namespace Kestrova::Dev
