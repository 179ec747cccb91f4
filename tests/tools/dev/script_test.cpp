/*
 * Checks how ParseScript turns text into commands and how it refuses bad text. Good text is
 * compared word by word, with some of the line numbers; bad text must throw a ScriptError whose
 * message begins with file and line and holds the reason.
 */
#include "dev/script.h"

#include <gtest/gtest.h>

namespace Kestrova::Dev {
namespace {

TEST(Script, ReadsCommandsWithQuotedWordsAndSkipsCommentsAndBlankLines) {
    const Script script = ParseScript(
        "# a comment\n"
        "\n"
        "  wait 1.5  \r\n"
        "until-log \"Level \\\"1\\\" at C:\\\\\" 3\n"
        "until-log Ready\n"
        "dump \"out/the scene.json\"\n"
        "craft CrystalFire\n",
        "play.txt");
    ASSERT_EQ(script.commands.size(), 5U);
    // Puts the name ahead of the arguments, so one comparison covers both.
    const auto words = [&](std::size_t index) {
        std::vector<std::string> all{script.commands[index].name};
        all.insert(all.end(), script.commands[index].arguments.begin(), script.commands[index].arguments.end());
        return all;
    };
    EXPECT_EQ(words(0), (std::vector<std::string>{"wait", "1.5"}));
    // Inside quotes a backslash keeps a following quote or backslash as itself, so this word holds
    // its own quotes and ends in a single backslash.
    EXPECT_EQ(words(1), (std::vector<std::string>{"until-log", "Level \"1\" at C:\\", "3"}));
    EXPECT_EQ(words(2), (std::vector<std::string>{"until-log", "Ready"}));
    EXPECT_EQ(words(3), (std::vector<std::string>{"dump", "out/the scene.json"}));
    EXPECT_EQ(words(4), (std::vector<std::string>{"craft", "CrystalFire"}));
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[3].line, 6);
}

TEST(Script, AFaultNamesFileLineAndReason) {
    const struct {
        std::string_view line;
        std::string_view reason;
    } cases[] = {
        {"jump 3", "There is no command \"jump\""},
        {"wait", "wait takes 1 argument, but 0 were given"},
        {"pause now", "pause takes no arguments"},
        {"until-log a 1 2", "until-log takes 1 to 2 arguments, but 3 were given"},
        {"wait soon", "must be seconds, 0 or more, but it is \"soon\""},
        {"wait -1", "must be seconds"},
        {"frames 2.5", "must be a whole number"},
        {"play -1", "must be a whole number"},
        {"craft a b c", "craft takes 0 to 2 arguments, but 3 were given"},
        {"tap 0.5 1.5", "must be a fraction of the screen"},
        {"until-log \"open", "not closed"},
        {"until-log \"a\"b", "stand apart"},
        {"until-log \"\\n\"", "backslash"},
    };
    for (const auto& test : cases) {
        try {
            ParseScript("frames 1\n\n" + std::string(test.line) + "\nframes 1\n", "play.txt");
            // Reached when nothing was thrown; without it a line wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << test.line << " was read";
        } catch (const ScriptError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with("play.txt:3: ")) << message;
            EXPECT_NE(message.find(test.reason), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace Kestrova::Dev
