/*
 * Checks turning enumerators into their names, names into enumerators, and listing the values, for
 * scoped, plain and widely spread enumerations.
 */
#include "engine/core/enum_names.h"

#include <gtest/gtest.h>

namespace Game::Kinds {

enum class Gap { Below = -8, Negative = -3, Zero = 0, Far = 100 };

}  // namespace Game::Kinds

enum Flags { FlagFour = 4, FlagEight = 8, FlagSixteen = 16, FlagThirtyTwo = 32 };

enum class Wide : std::uint16_t { Low = 1, High = 1000 };

template <>
struct Engine::EnumRange<Wide> {
    // Widens the range of values searched for Wide, up to and including 1000. It has to stand
    // before the first use of the names of Wide.
    static constexpr int min = 0;
    static constexpr int max = 1000;
};

namespace Engine {
namespace {

using Game::Kinds::Gap;

TEST(EnumNames, NameScopedEnumerationsInANamespaceWithGapsAndNegatives) {
    EXPECT_EQ(EnumName(Gap::Negative), "Negative");
    EXPECT_EQ(EnumName(Gap::Below), "Below");
    EXPECT_EQ(EnumName(Gap::Far), "Far");
    // A value without an enumerator gives an empty name: 5 lies in a gap and -9 just below the
    // lowest.
    EXPECT_EQ(EnumName(static_cast<Gap>(5)), "");
    EXPECT_EQ(EnumName(static_cast<Gap>(-9)), "");
    EXPECT_EQ(EnumFromName<Gap>("Zero"), Gap::Zero);
    EXPECT_EQ(EnumFromName<Gap>("zero"), std::nullopt);
    // An empty name finds nothing, although unnamed values are given an empty name.
    EXPECT_EQ(EnumFromName<Gap>(""), std::nullopt);
    const std::vector<Gap> values(EnumValues<Gap>().begin(), EnumValues<Gap>().end());
    // Values come in ascending order, with the gaps left out.
    EXPECT_EQ(values, (std::vector{Gap::Below, Gap::Negative, Gap::Zero, Gap::Far}));
}

TEST(EnumNames, NamePlainEnumerationsOfPowersOfTwo) {
    EXPECT_EQ(EnumName(FlagSixteen), "FlagSixteen");
    // 12 is 4 + 8, and a combination of flags is not split into its parts.
    EXPECT_EQ(EnumName(static_cast<Flags>(12)), "");
    EXPECT_EQ(EnumFromName<Flags>("FlagThirtyTwo"), FlagThirtyTwo);
    EXPECT_EQ(EnumValues<Flags>().size(), 4U);
}

TEST(EnumNames, ReachAsFarAsTheWidenedRange) {
    EXPECT_EQ(EnumName(Wide::High), "High");
    EXPECT_EQ(EnumFromName<Wide>("High"), Wide::High);
    EXPECT_EQ(EnumValues<Wide>().size(), 2U);
}

}  // namespace
}  // namespace Engine
