/*
 * Samples every ease at its ends, just inside them and at the middle, with the expected lean taken
 * from the enumerator's name. A second test pins down the eases that overshoot and two exact
 * values.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include "engine/core/enum_names.h"

namespace Engine {
namespace {

TEST(Eases, EveryEaseStartsAtZeroEndsAtOneAndLeansItsWay) {
    for (const Ease ease : EnumValues<Ease>()) {
        const std::string_view name = EnumName(ease);
        SCOPED_TRACE(name);
        EXPECT_EQ(Evaluate(ease, 0.0F), 0.0F);
        EXPECT_EQ(Evaluate(ease, 1.0F), 1.0F);
        // Near the ends every ease is close to them, whatever it does on the way.
        EXPECT_NEAR(Evaluate(ease, 1e-6F), 0.0F, 0.01F);
        EXPECT_NEAR(Evaluate(ease, 1.0F - 1e-6F), 1.0F, 0.01F);
        const float middle = Evaluate(ease, 0.5F);
        // "InOut" has to be tested before "In", since those names begin with "In" too and would
        // otherwise be expected below one half.
        if (name.starts_with("InOut") || ease == Ease::Linear) {
            EXPECT_NEAR(middle, 0.5F, 1e-5F);
        } else if (name.starts_with("In")) {
            EXPECT_LT(middle, 0.5F);
        } else {
            EXPECT_GT(middle, 0.5F);
        }
    }
    EXPECT_EQ(EnumValues<Ease>().size(), 31U);
}

TEST(Eases, BackAndElasticLeaveTheRangeOnTheWay) {
    EXPECT_LT(Evaluate(Ease::InBack, 0.2F), 0.0F);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8F), 1.0F);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1F), 1.0F);
    // OutQuad gives 1 - 0.5² = 0.75 and InCubic gives 0.5³ = 0.125.
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5F), 0.75F, 1e-6F);
    EXPECT_NEAR(Evaluate(Ease::InCubic, 0.5F), 0.125F, 1e-6F);
}

}  // namespace
}  // namespace Engine
