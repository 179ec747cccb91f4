#include "dev/run_stats.h"

#include <gtest/gtest.h>

#include "engine/platform/application.h"

namespace Kestrova::Dev {
namespace {

/// The bins keep a campaign's frames in a fixed memory; what they give back stays within half a percent.
TEST(FrameTimes, PercentilesComeWithinHalfAPercentOfTheTimesAndTheLongestIsExact) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(0.5), 0.0) << "no frames";
    for (int i = 1000; i >= 1; --i) {
        times.Add(0.01 * i);
    }
    times.Add(0.0);
    times.Add(3.0e6);
    EXPECT_EQ(times.Count(), 1002U);
    const struct {
        double share;
        double time;
    } cases[] = {{0.0, 0.0}, {0.001, 0.01}, {0.5, 5.0}, {0.99, 9.91}, {0.999, 10.0}};
    for (const auto& test : cases) {
        EXPECT_NEAR(times.Percentile(test.share), test.time, 0.005 * test.time + 2e-4) << test.share;
        EXPECT_GE(times.Percentile(test.share), test.time) << test.share;
    }
    EXPECT_EQ(times.Percentile(1.0), 3.0e6) << "beyond the last bin";
    EXPECT_EQ(times.Summarize()["max"], Engine::Json(3.0e6));

    times.Clear();
    times.Add(2.0);
    EXPECT_EQ(times.Count(), 1U);
    EXPECT_EQ(times.Percentile(0.5), 2.0);
}

Engine::FrameTiming Frame(double simulation, double physics) {
    Engine::FrameTiming timing{.simulationMs = simulation, .renderMs = 1.0};
    timing.phasesMs[static_cast<std::size_t>(Engine::FramePhase::Physics)] = physics;
    timing.phasesMs[static_cast<std::size_t>(Engine::FramePhase::Updates)] = simulation - physics;
    return timing;
}

/// The slow frames are listed where they fall, with what their phases took; the frames before a reset count for
/// nothing.
TEST(RunStats, ListsTheSlowestFramesWithTheirPhases) {
    RunStats stats;
    stats.AddFrame(Frame(50.0, 50.0), false);
    stats.ResetFrames();
    // 100 frames of about 2 ms, two of which take 9 and 7 ms, the one in its physics and the other in its updates.
    for (int frame = 0; frame < 100; ++frame) {
        stats.AddFrame(frame == 40   ? Frame(9.0, 8.0)
                       : frame == 90 ? Frame(7.0, 1.0)
                                     : Frame(2.0 + 0.001 * frame, 1.5),
                       false);
    }
    const Engine::Json json = stats.ToJson();
    EXPECT_EQ(json["frames"], Engine::Json(100));
    EXPECT_NEAR(json["phasesMs"]["physics"]["median"].GetNumber(), 1.5, 0.0075);
    EXPECT_EQ(json["phasesMs"]["physics"]["max"], Engine::Json(8.0));
    EXPECT_EQ(json["phasesMs"]["updates"]["max"], Engine::Json(6.0));
    EXPECT_EQ(json["phasesMs"]["render"]["max"], Engine::Json(0.0));
    const Engine::Json& slowest = json["slowestFrames"];
    ASSERT_EQ(slowest.Size(), 2U) << Engine::ToJsonText(slowest, 2);
    EXPECT_EQ(slowest[0]["frame"], Engine::Json(40));
    EXPECT_EQ(slowest[0]["phasesMs"]["physics"], Engine::Json(8.0));
    EXPECT_EQ(slowest[1]["frame"], Engine::Json(90));
    EXPECT_EQ(slowest[1]["simulationMs"], Engine::Json(7.0));
    EXPECT_EQ(slowest[1]["phasesMs"]["updates"], Engine::Json(6.0));
}

/// A campaign's slowest frames are mostly loading behind the fader; those that the player saw are listed apart, against
/// their own percentile, each with its scene.
TEST(RunStats, ListsTheSlowestFramesInViewApart) {
    RunStats stats;
    // 200 frames of 1 ms: 100 covered, among them four of 50 ms or more, and 100 in view, among them one of 20 ms
    // and one of 3 ms. The 99th percentile by nearest rank leaves three of all and two of those in view.
    for (int frame = 0; frame < 200; ++frame) {
        const bool covered = frame < 100;
        const double time = covered && frame % 25 == 0 ? 50.0 + frame : frame == 150 ? 20.0 : frame == 170 ? 3.0 : 1.0;
        stats.AddFrame(Frame(time, time), covered, covered ? "Loading" : "Area_1");
    }
    const Engine::Json json = stats.ToJson();
    const Engine::Json& slowest = json["slowestFrames"];
    ASSERT_EQ(slowest.Size(), 3U) << Engine::ToJsonText(slowest, 2);
    EXPECT_EQ(slowest[0]["frame"], Engine::Json(25));
    EXPECT_EQ(slowest[0]["covered"], Engine::Json(true));
    EXPECT_EQ(slowest[0]["scene"], Engine::Json("Loading"));
    const Engine::Json& inView = json["slowestUncoveredFrames"];
    ASSERT_EQ(inView.Size(), 2U) << Engine::ToJsonText(inView, 2);
    EXPECT_EQ(inView[0]["frame"], Engine::Json(150));
    EXPECT_EQ(inView[0]["simulationMs"], Engine::Json(20.0));
    EXPECT_EQ(inView[0]["covered"], Engine::Json(false));
    EXPECT_EQ(inView[0]["scene"], Engine::Json("Area_1"));
    EXPECT_EQ(inView[1]["frame"], Engine::Json(170));

    stats.ResetFrames();
    EXPECT_EQ(stats.ToJson()["slowestUncoveredFrames"].Size(), 0U);
}

}  // namespace
}  // namespace Kestrova::Dev
