/*
 * Feeds hand-made windows of frame times, in seconds, to the analysis and checks the resulting
 * figures in milliseconds, within small tolerances for float rounding.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/analytics/game_events_routers.h"

namespace Kestrova::Vortane::Game {
namespace {

TEST(FrameStatistics, ASlowFrameInAWindowMovesOnlyTheMaximumAndTheAverage) {
    std::vector<float> frames(1200, 0.016F);
    frames[300] = 0.1F;
    const FPSAnalyzed analyzed = FPSCounter::Analyze(frames);
    EXPECT_NEAR(analyzed.MaxFrameLenght, 100.0F, 1e-3F);
    EXPECT_NEAR(analyzed.MedianFrameLenght, 16.0F, 1e-3F);
    EXPECT_NEAR(analyzed.PercentileFrameLenght80, 16.0F, 1e-3F);
    // Sorted, the slow frame takes the last slot, 1199, beyond slot 1140 of the 95th percentile.
    EXPECT_NEAR(analyzed.PercentileFrameLenght95, 16.0F, 1e-3F);
    // (1199 * 16 + 100) / 1200 = 16.07.
    EXPECT_NEAR(analyzed.AvgFrameLenght, 16.07F, 0.01F);
}

TEST(FrameStatistics, ThePercentilesTakeTheSlotsOfTheirShareOfTheSortedWindow) {
    // 11 frames of 1 to 11 ms, shuffled: the median is slot 5, the 80th percentile slot round(8.8) = 9 and the 95th
    // slot round(10.45) = 10.
    std::vector<float> frames{0.007F, 0.002F, 0.011F, 0.004F, 0.001F, 0.009F, 0.006F, 0.003F, 0.010F, 0.005F, 0.008F};
    const FPSAnalyzed analyzed = FPSCounter::Analyze(frames);
    // Slots count from 0, so slot 5 holds 6 ms once sorted; in the unsorted input it holds 9.
    EXPECT_NEAR(analyzed.MedianFrameLenght, 6.0F, 1e-3F);
    EXPECT_NEAR(analyzed.PercentileFrameLenght80, 10.0F, 1e-3F);
    EXPECT_NEAR(analyzed.PercentileFrameLenght95, 11.0F, 1e-3F);
    EXPECT_NEAR(analyzed.MaxFrameLenght, 11.0F, 1e-3F);
    EXPECT_NEAR(analyzed.AvgFrameLenght, 6.0F, 1e-3F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
