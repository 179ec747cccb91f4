/*
 * Runs the built program with unusable folders on its command line and checks how it refuses: a
 * non-zero status and a single line of error output.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "support/run_program.h"

namespace Kestrova::Vortane {
namespace {

using Engine::Testing::ProgramResult;
using Engine::Testing::RunProgram;

TEST(Vortane, RefusesMissingContentAndAnUnwritableDataFolderInOneSentence) {
    const Engine::Testing::TemporaryFolder folder;
    Engine::WriteFile(folder / "content" / "scene.json", "{}");
    // A plain file stands where the second case needs a parent folder, so file/data cannot be
    // created whatever rights the user has.
    Engine::WriteFile(folder / "file", "");
    const struct {
        std::vector<std::string> arguments;
        std::string_view fragment;
    } cases[] = {
        {{"--content-dir", folder / "missing", "--data-dir", folder / "data"}, "No content was found"},
        {{"--content-dir", folder / "content", "--data-dir", folder / "file" / "data"}, "--data-dir"},
    };
    for (const auto& test : cases) {
        const ProgramResult result = RunProgram(VORTANE_PROGRAM, test.arguments);
        EXPECT_NE(result.status, 0) << result.errors;
        EXPECT_NE(result.errors.find(test.fragment), std::string::npos) << result.errors;
        // One newline, with the full stop before it at the very end, leaves no room for a second
        // line.
        EXPECT_EQ(std::ranges::count(result.errors, '\n'), 1) << "one sentence on one line: " << result.errors;
        EXPECT_TRUE(result.errors.ends_with(".\n")) << result.errors;
    }
}

}  // namespace
}  // namespace Kestrova::Vortane
