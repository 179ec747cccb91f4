/*
 * Plays one test level in the built program twice and tells from its log whether the player got
 * past the wall. Left alone, the player must not head on; tapped, the player must.
 */
#include <string>

#include <gtest/gtest.h>

#include "support/run_program.h"

namespace Kestrova::Dev {
namespace {

/// The objects' test level from its start, with what the player does after the first 2.5 s.
Engine::Testing::ProgramResult Play(const std::string& actions) {
    return Engine::Testing::RunProgram(VORTANE_DEV_PROGRAM, {"run", "-", "--scene", "ObjectsTest", "--no-render"},
                                       "until-log \"The level test heads for Wall.\" 10\nwait 2.5\n" + actions);
}

TEST(ObjectsScene, TheWallHoldsThePlayerUntilTapsBreakItThenThePointLetsThePlayerGo) {
    const Engine::Testing::ProgramResult idle = Play("wait 5\n");
    EXPECT_EQ(idle.status, 0) << idle.output << idle.errors;
    EXPECT_EQ(idle.output.find("The level test heads for Yard."), std::string::npos) << idle.output;

    // Twelve taps with 0.35 s after each add 4.2 s of waiting, less than the idle run's 5 s, so
    // time alone cannot explain the move to Yard.
    std::string taps;
    for (int i = 0; i < 12; ++i) {
        taps += "tap 0.5 0.42\nwait 0.35\n";
    }
    const Engine::Testing::ProgramResult tapped = Play(taps);
    EXPECT_EQ(tapped.status, 0) << tapped.output << tapped.errors;
    EXPECT_NE(tapped.output.find("LOG The level test heads for Wall.\nLOG The level test heads for Yard.\n"),
              std::string::npos)
        << tapped.output;
}

}  // namespace
}  // namespace Kestrova::Dev
