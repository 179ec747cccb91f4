/*
 * Plays a written script into the dev program on the WeaponsTest scene and judges the run by its
 * exit status and by the log lines that name the three elements.
 */
#include <gtest/gtest.h>

#include "support/run_program.h"

namespace Kestrova::Dev {
namespace {

// The weapons need the game's signal bus, which --scene starts before the scene opens.
TEST(WeaponsScene, EachTapFiresTheNextElementAtTheImpAndEveryShotEndsWithoutAnError) {
    // The taps all land on one point, so the shots differ by their turn alone. The last wait is
    // longer and gives the third shot time before the script ends.
    const Engine::Testing::ProgramResult result =
        Engine::Testing::RunProgram(VORTANE_DEV_PROGRAM, {"run", "-", "--no-render", "--scene", "WeaponsTest"},
                                    "frames 30\n"
                                    "tap 0.58 0.45\n"
                                    "wait 1.5\n"
                                    "tap 0.58 0.45\n"
                                    "wait 1.5\n"
                                    "tap 0.58 0.45\n"
                                    "wait 2\n");
    // The output is searched once per element, so the order of the lines is not checked.
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_NE(result.output.find("LOG PW_Fire fires at Imp.\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("LOG PW_Ice fires at Imp.\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("LOG PW_Thunder fires at Imp.\n"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace Kestrova::Dev
