/*
 * Drives scripted runs of the built game and judges them by exit status and log. A test hands its
 * script to RunGame, with options such as a seed or a folder, then looks for lines that must or
 * must not appear. Where a run leaves a file that the test reads back, it lies in the test's own
 * temporary folder, which has to outlive the run. A play command at the end of a script shows that
 * the game still works after what came before.
 */
#include <regex>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "services/saves/save_packer.h"
#include "support/run_program.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Engine::Testing::ProgramResult;
using Engine::Testing::RunProgram;

/// A scripted run of the whole game from an empty data folder, as fast as it goes.
ProgramResult RunGame(const std::string& script, std::vector<std::string> options = {}) {
    // The dash makes the program read its script from standard input, where RunProgram passes it;
    // the options follow, so a caller can add to these arguments but not remove them.
    std::vector<std::string> arguments{"run", "-", "--no-render"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunProgram(VORTANE_DEV_PROGRAM, arguments, script);
}

/// The text without the dates and the device id, which differ from run to run.
std::string WithoutDates(const std::string& text) {
    // Matches a date with T or a space between day and time, with or without fraction and Z:
    // 2026-05-01T12:30:00.000Z becomes DATE. Static, so the pattern is built once.
    static const std::regex date(R"(\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}:\d{2}(\.\d+)?Z?)");
    static const std::regex deviceId(R"(\b[0-9a-f]{2}-[0-9a-f]{30}\b)");
    return std::regex_replace(std::regex_replace(text, date, "DATE"), deviceId, "DEVICE");
}

TEST(Play, FourLevelsFromAnEmptyDataFolderLogNoErrorAndTheSameSeedRepeatsTheRun) {
    const Engine::Testing::TemporaryFolder folder;
    std::vector<ProgramResult> runs;
    std::vector<std::string> journals;
    for (const char* name : {"first.jsonl", "second.jsonl"}) {
        const std::string journal = (folder / name).string();
        runs.push_back(RunGame("play 4\n", {"--seed", "9", "--journal", journal}));
        // A failed run ends the test here, before its journal is read and before runs[1] is used
        // below.
        ASSERT_EQ(runs.back().status, 0) << runs.back().output << runs.back().errors;
        journals.push_back(Engine::ReadFile(journal));
    }
    const std::string& log = runs[0].output;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    EXPECT_NE(log.find("Loading level 4 with id: Level_4, area: Area_4"), std::string::npos) << log;
    EXPECT_NE(log.find("LOG Played level 4 to the end, 4 of 4."), std::string::npos) << log;
    EXPECT_EQ(WithoutDates(runs[1].output), WithoutDates(log));
    EXPECT_EQ(WithoutDates(journals[1]), WithoutDates(journals[0])) << "the same taps land at the same moments";
    // Two empty journals would be equal too; more than 20 lines show that there was something to
    // compare.
    EXPECT_GT(std::ranges::count(journals[0], '\n'), 20);
}

/// Death, its restart and the home button each go back home, and the game still plays on from there.
TEST(Play, DyingAndRestartingAndLeavingByTheHomeButtonLogNoError) {
    // The first craft starts a level that nobody plays, so the script waits for the failed window;
    // the second level is left by the home button instead.
    const ProgramResult result = RunGame(
        "craft\n"
        "until-window LevelFailedWindow 200\n"
        "press Restart\n"
        "until-window CraftingWindow\n"
        "craft CrystalFire\n"
        "press HomeButton\n"
        "until-window CraftingWindow\n"
        "play 1\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(result.output.find("ERROR"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("LOG Played level 1 to the end, 1 of 1."), std::string::npos) << result.output;
}

TEST(Play, TenMinutesOfTheMonkeyLogNoErrorAndLeaveTheGamePlayable) {
    const ProgramResult result = RunGame("monkey 600\nplay 1\n", {"--seed", "3"});
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(result.output.find("ERROR"), std::string::npos) << result.output;
    // The search leaves out the level's number, since the monkey may have moved the game on before
    // play begins.
    EXPECT_NE(result.output.find("to the end, 1 of 1."), std::string::npos) << result.output;
}

/// A minute of the monkey on a late level, past the first level that shows interstitials, while the mediation's
/// stand-in fails to load some ads and ends the others in each of its ways; the level still plays to the end after it.
TEST(Play, AMinuteOfTheMonkeyOnALateLevelWithAdsEndingEveryWayLogsNoError) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    // The save must be in place before the program starts, for the run to begin from its late
    // level.
    Engine::WriteFile(data / "save.dat",
                      Vortane::Services::SavePacker{Vortane::Services::SaveKeySettings()}.Pack(Engine::ParseJson(
                          R"({"header": {"saveDate": "2026-05-01T12:30:00.000Z", "serializationVersion": 8},
                              "LevelSave": {"Level": 57}})",
                          "save")));
    // The eight outcomes hold each of the four endings twice, in mixed order.
    Engine::WriteFile(folder / "services.json",
                      R"({"ads": {"initDelay": 3, "loadFailures": {"interstitial": 1, "rewarded": 2},
                          "outcomes": ["fail", "close", "watch", "click", "close", "fail", "click", "watch"]}})");
    const ProgramResult result = RunGame("monkey 60\nplay 1\n", {"--seed", "12", "--data-dir", data.string(),
                                                                 "--services", (folder / "services.json").string()});
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(result.output.find("ERROR"), std::string::npos) << result.output;
    // Without these lines a run in which no ad appeared would pass as well.
    for (const char* shown : {"Interstitial is dismissed", "Rewarded is displayed"}) {
        EXPECT_NE(result.output.find(shown), std::string::npos) << shown << "\n" << result.output;
    }
    EXPECT_NE(result.output.find("to the end, 1 of 1."), std::string::npos) << result.output;
}

TEST(Play, CraftRefusesCrystalsThatATapCannotChoose) {
    // Three refusals in turn: a name home does not know, a crystal that is known but not owned,
    // and a second crystal where the desk takes one.
    const struct {
        std::string_view script;
        std::string_view fault;
    } cases[] = {
        {"craft Bogus",
         "There is no crystal \"Bogus\" at home; its crystals are CrystalFire, CrystalIce, CrystalWind, "
         "CrystalThunder, CrystalMagic, CrystalPusher, CrystalInsects, CrystalMetal, CrystalDragon, CrystalWater, "
         "CrystalGrower, CrystalPoison, CrystalRock, CrystalHands, CrystalPuller, CrystalMoney, CrystalDruid, "
         "CrystalSpider, CrystalPlant, CrystalBat, CrystalFireSpecial, CrystalStone, CrystalLaser, CrystalIceSpecial, "
         "CrystalLava, CrystalNails, CrystalThunderSpecial, CrystalPixel, CrystalMetalSpecial, CrystalBlackHole."},
        {"craft CrystalIce",
         "The crystal CrystalIce is not owned, so home hides it from taps; choose one of CrystalFire."},
        {"craft CrystalFire CrystalIce",
         "The desk crafts with CrystalFire alone, so CrystalIce cannot be chosen after it."},
    };
    for (const auto& test : cases) {
        const ProgramResult result = RunGame(std::string(test.script) + "\nframes 1\n");
        EXPECT_EQ(result.status, 1) << test.script;
        EXPECT_NE(result.output.find("ERROR standard input:1: " + std::string(test.fault)), std::string::npos)
            << result.output;
    }
}

/// Home alone starts no level, so play stands still at the craft and dumps the scenes beside the statistics.
TEST(Play, NothingAdvancingForAMinuteFailsWithADumpOfTheScenes) {
    const Engine::Testing::TemporaryFolder folder;
    const ProgramResult result =
        RunGame("play 1\n", {"--scene", "Crafting", "--stats", (folder / "stats.json").string()});
    EXPECT_EQ(result.status, 1);
    // The dump's name is fixed and its folder is that of the statistics file, so --stats here also
    // decides where the dump lands.
    const std::filesystem::path dump = folder / "stalled-scenes.json";
    EXPECT_NE(result.output.find("Nothing advanced for 60.0 s while crafting for level 1"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("the open scenes are in " + dump.string() + "."), std::string::npos) << result.output;
    // Copied rather than bound to a reference, as the document read from the file is a temporary
    // that ends with this statement.
    const Engine::Json scenes = Engine::ReadJsonFile(dump)["scenes"];
    ASSERT_GT(scenes.Size(), 0U);
    EXPECT_EQ(scenes[0]["name"].GetString(), "Crafting");
}

}  // namespace
}  // namespace Kestrova::Dev
