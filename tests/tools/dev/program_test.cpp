/*
 * Runs the built program with a script on its standard input and checks what a caller sees from
 * outside: exit status, last line of output and statistics file. One script ends by kill, the
 * other by a wait that runs out, and both must still leave their statistics.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/identity.h"
#include "support/run_program.h"

namespace Kestrova::Dev {
namespace {

using Engine::Testing::ProgramResult;
using Engine::Testing::RunProgram;

/// The built program, with a script on its standard input, as the scripts outside the repository run it.
TEST(VortaneDev, RunReadsStandardInputLogsLinesAndKillEndsAtOnce) {
    const Engine::Testing::TemporaryFolder folder;
    // The first scene, empty: the game starts from it.
    Engine::WriteFile(folder / "content" / "Scenes" / "Splash.json", R"({"roots": []})");
    const std::vector<std::string> arguments{
        "run", "-", "--content-dir", folder / "content", "--stats", folder / "stats.json"};
    const std::string started = "LOG Vortane " + Engine::GetVersion() + " starts as Release on Android.";
    // In the first case the until-log after kill would fail the run if it were reached, so status
    // 0 with the start line still last shows that nothing ran after kill.
    const struct {
        std::string_view script;
        int status;
        std::string_view lastLine;
    } cases[] = {
        {"frames 2\nkill\nuntil-log never 1\n", 0, started},
        {"frames 2\nuntil-log never 1\n", 1, "ERROR standard input:2: No line of the log held \"never\" within 1.0 s."},
    };
    for (const auto& test : cases) {
        const ProgramResult result = RunProgram(VORTANE_DEV_PROGRAM, arguments, test.script);
        EXPECT_EQ(result.status, test.status) << result.output << result.errors;
        EXPECT_TRUE(result.output.ends_with(std::string(test.lastLine) + "\n")) << result.output;
        const Engine::Json stats = Engine::ReadJsonFile(folder / "stats.json");
        // Kill leaves the 2 frames of its script; the failed wait adds 1.0 s at 60 frames a
        // second, 2 + 60 = 62.
        EXPECT_EQ(stats["frames"], Engine::Json(test.status == 0 ? 2 : 62));
        for (const std::string_view key : {"simulationMs", "renderMs"}) {
            EXPECT_TRUE(stats[key]["median"].IsNumber() && stats[key]["p99"].IsNumber() && stats[key]["max"].IsNumber())
                << key;
        }
        EXPECT_TRUE(stats["atHome"].IsArray());
    }
}

}  // namespace
}  // namespace Kestrova::Dev
