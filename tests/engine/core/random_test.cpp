/*
 * Checks the seeded generator and the noise function for repeatable results, correct ranges and a
 * fair spread. The generators have fixed seeds, so the statistical tests draw the same numbers in
 * each run and cannot fail by chance. The order of the calls is part of what is tested, because
 * each draw moves the generator's state on.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Random, GivesTheSameNumbersForTheSameSeedOnEveryPlatform) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Next(), b.Next());
    }
    // Fixed numbers: a change here changes every level that was tuned with a seed.
    Random random(1);
    EXPECT_EQ(random.Next(), 0xB3F2AF6D0FC710C5ULL);
    // The expected values belong to this order of calls. Adding, removing or swapping a draw
    // shifts the ones after it until Seed starts the sequence again.
    EXPECT_EQ(random.Range(0, 1000), 520);
    EXPECT_EQ(random.Range(-5, 5), 0);
    EXPECT_EQ(random.Value(), 0.391328603F);
    random.Seed(1);
    EXPECT_EQ(random.Next(), 0xB3F2AF6D0FC710C5ULL);
}

TEST(Random, RangesIncludeBothEndsForFloatsAndExcludeTheTopForIntegers) {
    Random random(3);
    std::array<int, 3> counts{};
    for (int i = 0; i < 300000; ++i) {
        const int value = random.Range(-1, 2);
        ASSERT_GE(value, -1);
        ASSERT_LT(value, 2);
        // Adding 1 maps the values -1, 0 and 1 to the indices 0, 1 and 2.
        ++counts[static_cast<std::size_t>(value + 1)];
        const float number = random.Range(0.25F, 0.5F);
        ASSERT_GE(number, 0.25F);
        ASSERT_LE(number, 0.5F);
    }
    for (const int count : counts) {
        // Each count should be near 300000 / 3. Its standard deviation is about 258, so a margin
        // of 2000 leaves room for chance but not for a visible bias.
        EXPECT_NEAR(count, 100000, 2000);
    }
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range gives its first argument back instead of failing.
    EXPECT_EQ(random.Range(5, -5), 5);
    EXPECT_EQ(random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
              std::numeric_limits<int>::min());
}

TEST(Random, ReachesBothEndsOfAFloatRange) {
    Random random(5);
    bool low = false;
    bool high = false;
    // Each end comes once in 2^24 draws on average.
    for (int i = 0; i < 400'000'000 && !(low && high); ++i) {
        const float value = random.Range(-0.1F, 0.3F);
        low |= value == -0.1F;
        high |= value == 0.3F;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

TEST(Random, PointsAndRotationsStayOnTheirShapes) {
    Random random(9);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0F);
        ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0F);
        ASSERT_NEAR(glm::length(random.OnUnitSphere()), 1.0F, 1e-6F);
        const Quaternion rotation = random.Rotation();
        ASSERT_NEAR(glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w)), 1.0F, 1e-6F);
    }
}

TEST(PerlinNoise, IsSmoothDeterministicAndWithinZeroToOne) {
    // Gradient noise is zero at whole coordinates, which lies in the middle of the range of 0 to
    // 1.
    EXPECT_FLOAT_EQ(PerlinNoise(3.0F, -7.0F), 0.5F);
    float low = 1.0F;
    float high = 0.0F;
    for (int i = 0; i < 20000; ++i) {
        // The samples form a grid of 200 by 100 points, with x from -17 to about 17.4 and y from
        // -11 to about 10.7, so negative coordinates are covered too.
        const float x = static_cast<float>(i % 200) * 0.173F - 17.0F;
        const float y = static_cast<float>(i / 200) * 0.219F - 11.0F;
        const float value = PerlinNoise(x, y);
        ASSERT_EQ(value, PerlinNoise(x, y));
        ASSERT_NEAR(value, PerlinNoise(x + 0.001F, y), 0.01F);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GE(low, 0.0F);
    EXPECT_LE(high, 1.0F);
    // A function that stayed near 0.5 would pass the checks above, so the samples must also spread
    // widely.
    EXPECT_LT(low, 0.25F);
    EXPECT_GT(high, 0.75F);
}

}  // namespace
}  // namespace Engine
