/*
 * Checks what reaches the log's sinks, the unhandled error hook and standard output. Most tests
 * create a LogCapture first, log, and then compare the captured lines with their levels. Sinks,
 * the hook and the output switch are shared by the whole process, so a test that changes one puts
 * it back, through a handle or by restoring the previous value. Colour tags are tested on their
 * own through TagsToAnsi and once more on the way to standard output.
 */
#include "engine/core/log.h"

#include <thread>

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "support/log_capture.h"

namespace Engine {
namespace {

using Log::Level;
using Testing::LogCapture;

TEST(Log, FormatsAndKeepsBadFormatsAsRawText) {
    const LogCapture capture;
    Log::Info("Loaded {0} in {1} s: {2}", "Level1", 0.5F, true);
    Log::Warning("Missing {0");
    // There is no argument for {1}, so the whole text stays raw. Even {0}, which could have been
    // filled, is left as written.
    Log::Error("<color=red>{0}</color> {1}", 3);
    Log::Info("Braces {} stay as written without arguments");
    EXPECT_EQ(capture.GetLines(), (std::vector<LogCapture::Line>{
                                      {Level::Log, "Loaded Level1 in 0.5 s: True"},
                                      {Level::Warning, "Missing {0"},
                                      {Level::Error, "<color=red>{0}</color> {1}"},
                                      {Level::Log, "Braces {} stay as written without arguments"},
                                  }));
}

TEST(Log, TakesLinesFromManyThreadsWhole) {
    const LogCapture capture;
    constexpr int linesPerThread = 2000;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        // The thread number is captured by value because the loop variable changes while earlier
        // threads are still running.
        threads.emplace_back([thread] {
            for (int i = 0; i < linesPerThread; ++i) {
                Log::Info("thread {0} line {1}", thread, i);
            }
        });
    }
    for (std::thread& thread : threads) {
        // The lines may be counted only after the joins, when all 4 * 2000 have been logged.
        thread.join();
    }
    std::array<int, 4> next{};
    const std::vector<LogCapture::Line> lines = capture.GetLines();
    ASSERT_EQ(lines.size(), 4U * linesPerThread);
    for (const LogCapture::Line& line : lines) {
        const std::vector<std::string> words = Split(line.text, ' ');
        // Two lines mixed together would change the word count. The assertion also stops the test
        // before words[3] is read from a shorter list.
        ASSERT_EQ(words.size(), 4U) << line.text;
        const auto thread = static_cast<std::size_t>(*ParseInt(words[1]));
        // Each thread's lines arrive in its order.
        EXPECT_EQ(*ParseInt(words[3]), next[thread]++);
    }
}

TEST(Log, DropsLinesLoggedFromInsideASinkAndSurvivesOneThatThrows) {
    const LogCapture capture;
    int calls = 0;
    // The sink logs from within itself, which would recurse without end if nested lines were
    // delivered, and then throws. The handle has to stay alive for the sink to remain registered.
    const Log::SinkHandle echo = Log::AddSink([&](Level, std::string_view text) {
        ++calls;
        Log::Info("echo of {0}", text);
        throw std::runtime_error("a broken sink");
    });
    Log::Info("once");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.GetTexts(Level::Log), std::vector<std::string>{"once"});
    // A second line shows that the throw left logging in working order. If nested lines were still
    // being dropped, this one would be lost.
    Log::Info("again");
    EXPECT_EQ(capture.GetTexts(Level::Log), (std::vector<std::string>{"once", "again"}));
}

TEST(Log, RemovesASinkWithItsHandle) {
    const LogCapture capture;
    int calls = 0;
    {
        const Log::SinkHandle handle = Log::AddSink([&](Level, std::string_view) { ++calls; });
        Log::Info("seen");
    }
    Log::Info("not seen");
    EXPECT_EQ(calls, 1);
}

TEST(Log, ReportsExceptionsAndPassesUnhandledOnesToTheHook) {
    const LogCapture capture;
    Log::Exception(DataError("level.json", "enemies[3]", "Expected a number, but found a text."));
    Log::Exception(std::make_exception_ptr(42));
    // An empty exception pointer logs nothing, which is why four errors are expected below and not
    // five.
    Log::Exception(std::exception_ptr());

    std::vector<std::string> hooked;
    Log::UnhandledErrorHook previous = Log::SetUnhandledErrorHook([&](std::exception_ptr error) {
        try {
            // An exception_ptr cannot be read directly, so it is thrown again to reach its
            // message.
            std::rethrow_exception(error);
        } catch (const std::exception& caught) {
            hooked.emplace_back(caught.what());
        }
    });
    Log::ReportUnhandled(std::make_exception_ptr(Error("Boom.")));
    // The hook refers to the local list, so it must be taken out before the test ends. The next
    // report then reaches the log but not the list.
    Log::SetUnhandledErrorHook(std::move(previous));
    Log::ReportUnhandled(std::make_exception_ptr(Error("Only logged.")));

    EXPECT_EQ(hooked, std::vector<std::string>{"Boom."});
    const std::vector<std::string> errors = capture.GetTexts(Level::Error);
    ASSERT_EQ(errors.size(), 4U);
    EXPECT_EQ(errors[0], "level.json: enemies[3]: Expected a number, but found a text.");
    EXPECT_NE(errors[1].find("unknown type"), std::string::npos);
    EXPECT_EQ(errors[2], "Boom.");
    EXPECT_EQ(errors[3], "Only logged.");
}

TEST(Log, ShowsTagsAsTerminalColours) {
    EXPECT_EQ(Log::TagsToAnsi("<color=#FF8800>hot</color> <b>bold</b>"),
              "\x1b[38;2;255;136;0mhot\x1b[39m \x1b[1mbold\x1b[22m");
    // Closing the inner tag must bring red back instead of the default colour (code 39), so the
    // open colours have to be remembered as a stack.
    EXPECT_EQ(Log::TagsToAnsi("<color=red>a<color=green>b</color>c</color>"),
              "\x1b[38;2;255;0;0ma\x1b[38;2;0;204;0mb\x1b[38;2;255;0;0mc\x1b[39m");
    // Unknown tags and a lone bracket stay; a tag left open is closed at the end of the line.
    EXPECT_EQ(Log::TagsToAnsi("1 < 2 <i>x</i> <color=red>open"), "1 < 2 <i>x</i> \x1b[38;2;255;0;0mopen\x1b[0m");
}

TEST(Log, WritesPlainLinesWithTagsToStandardOutputThatIsNoTerminal) {
    const bool previous = Log::SetStandardOutput(true);
    // Captured output is no terminal, so the tags are expected unchanged and without escape codes.
    testing::internal::CaptureStdout();
    Log::Info("<color=green>ok</color>");
    Log::Warning("careful");
    Log::Error("broken");
    const std::string output = testing::internal::GetCapturedStdout();
    Log::SetStandardOutput(previous);
    EXPECT_EQ(output, "LOG <color=green>ok</color>\nWARNING careful\nERROR broken\n");
}

}  // namespace
}  // namespace Engine
