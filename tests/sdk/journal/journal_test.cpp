/*
 * Records calls from a worker thread while the main thread advances the clock, then checks that no
 * entry is lost and that the times never decrease.
 */
#include "sdk/journal/journal.h"

#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/async/clock.h"
#include "engine/core/files.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Sdk {
namespace {

TEST(Journal, StampsCallsFromAnotherThreadWhileTheFramesGoOn) {
    const Engine::Testing::TemporaryFolder folder;
    Engine::Clock clock;
    // With 200 frames of 0.25 s the clock ends at 50 s.
    constexpr int calls = 200;
    {
        // The inner scope destroys the journal before its file is read.
        Journal journal(folder / "journal.txt", clock);
        std::thread worker([&journal] {
            for (int i = 0; i < calls; ++i) {
                journal.Record("firebase", "getValue", Engine::Json::Object());
            }
        });
        for (int frame = 0; frame < calls; ++frame) {
            clock.Advance(0.25);
        }
        // After the join the worker writes no more and the clock stands still, so the activate
        // entry is last and bears the final time.
        worker.join();
        journal.Record("firebase", "activate", Engine::Json::Object());
    }
    std::istringstream lines(Engine::ReadFile(folder / "journal.txt"));
    std::string line;
    // Below any possible stamp, so the first line passes even at time 0.
    double last = -1.0;
    int count = 0;
    while (std::getline(lines, line)) {
        const Engine::Json json = Engine::ParseJson(line, "journal");
        const double time = json["time"].GetNumber();
        EXPECT_GE(time, last) << "line " << count << ": the stamps never go back";
        last = time;
        ++count;
    }
    EXPECT_EQ(count, calls + 1);
    EXPECT_DOUBLE_EQ(last, calls * 0.25);
}

}  // namespace
}  // namespace Kestrova::Vortane::Sdk
