/*
 * Checks that a debug sphere breaks down into closed circles of line segments.
 */
#include "engine/render/debug_lines.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

TEST(DebugLines, ASphereIsThreeClosedCirclesOnItsSurface) {
    // The list is static, so lines from another test would upset the count.
    DebugLines::Clear();
    const Vector3 centre{1.0F, 2.0F, 3.0F};
    DebugLines::AddSphere(centre, 2.0F, Color::Green(), 0.5F, 8);
    const std::vector<DebugLines::Line>& lines = DebugLines::GetLines();
    ASSERT_EQ(lines.size(), 24U);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(glm::distance(lines[i].from, centre), 2.0F, 1e-5F);
        EXPECT_NEAR(glm::distance(lines[i].to, centre), 2.0F, 1e-5F);
        const DebugLines::Line& next = lines[i % 8 == 7 ? i - 7 : i + 1];
        EXPECT_NEAR(glm::distance(lines[i].to, next.from), 0.0F, 1e-5F) << "Each circle closes on itself.";
        EXPECT_EQ(lines[i].seconds, 0.5F);
    }
    DebugLines::Clear();
}

}  // namespace
}  // namespace Engine::Testing
