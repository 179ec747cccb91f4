#include "dev/run_stats.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Kestrova::Dev
