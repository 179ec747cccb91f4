/*
 * Runs the dev program on one scene without rendering, feeds it a script of taps and waits, and
 * judges the run by its exit status and its log.
 */
#include <gtest/gtest.h>

#include "support/run_program.h"

namespace Kestrova::Dev {
namespace {

TEST(ArmoryScene, ATapShootsABoltThatHitsAndCutsACrateAndTheReloadAllowsTheNextShot) {
    const Engine::Testing::ProgramResult result =
        Engine::Testing::RunProgram(VORTANE_DEV_PROGRAM, {"run", "-", "--scene", "ArmoryTest", "--no-render"},
                                    "frames 5\n"
                                    "tap 0.78 0.37\n"
                                    "until-log \"The bolt cuts Crate in two.\" 3\n"
                                    "tap 0.2 0.35\n"
                                    "wait 1\n"
                                    "tap 0.2 0.35\n"
                                    "until-log \"The bolt cuts SecondCrate in two.\" 3\n"
                                    "wait 1\n");
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
    // Both messages are sought as one string, so the second tap must be refused right after the
    // cut; the third, a second later, cuts SecondCrate.
    EXPECT_NE(result.output.find("LOG The bolt cuts Crate in two.\nLOG The bolter is still reloading.\n"),
              std::string::npos)
        << result.output;
}

}  // namespace
}  // namespace Kestrova::Dev
