/*
 * Runs the dev program on one scene without rendering and drives its windows with a script of
 * button presses and waits. Each test judges the run by its exit status, and the payment test also
 * counts log texts in the output.
 */
#include <gtest/gtest.h>

#include "support/run_program.h"

namespace Kestrova::Dev {
namespace {

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

Engine::Testing::ProgramResult RunScene(const std::string& script) {
    return Engine::Testing::RunProgram(VORTANE_DEV_PROGRAM, {"run", "-", "--scene", "LevelWindowsTest", "--no-render"},
                                       script);
}

TEST(LevelWindowsScene, TheResultButtonsOfTheTemplatesPayTheLevelsCoinsOnceAtTheirRate) {
    const Engine::Testing::ProgramResult plain = RunScene(
        "frames 5\npress OpenCompleted\nuntil-window LevelCompletedWindow 5\npress Collect\npress Collect\nwait 1\n");
    EXPECT_EQ(plain.status, 0) << plain.output << plain.errors;
    // The second press of Collect must add no further payment, so the text may appear once only.
    EXPECT_EQ(CountOf(plain.output, "The level's coins paid at x1."), 1) << plain.output;

    const Engine::Testing::ProgramResult multiplied = RunScene(
        "frames 5\npress OpenCompleted\nuntil-window LevelCompletedWindow 5\npress Multiply\npress Multiply\n"
        "until-log \"paid at x3\" 20\nwait 1\n");
    EXPECT_EQ(multiplied.status, 0) << multiplied.output << multiplied.errors;
    // The rate is left out of this text so that a second payment at another rate, such as x1 after
    // x3, would be counted too.
    EXPECT_EQ(CountOf(multiplied.output, "The level's coins paid at x"), 1) << multiplied.output;
}

TEST(LevelWindowsScene, TheCraftingWindowsSettingsButtonOpensTheSettingsOverItAndTheirButtonClosesThem) {
    const Engine::Testing::ProgramResult result = RunScene(
        "frames 5\npress OpenCrafting\nuntil-window CraftingWindow 5\npress Settings\n"
        "until-window SettingsWindow 5\npress Done\nwait 1\nuntil-window CraftingWindow 1\n");
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
}

}  // namespace
}  // namespace Kestrova::Dev
