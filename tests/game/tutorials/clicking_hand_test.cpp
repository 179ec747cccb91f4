#include "game/tutorials/clicking_hand.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The point inside a 200 by 100 rectangle whose bottom left corner stands at (40, 20): the default lies three
/// quarters across and half way up, and a point outside 0..1 is held to the rectangle's edges.
TEST(ClickingHand, PointsAtItsPlaceInsideTheTargetRectangle) {
    Engine::Testing::TestWorld app;
    Engine::Object& root = app.world.CreateObject("Root");
    Engine::Object& target = app.world.CreateObject("Target", &root);
    auto& rect = target.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({40, 20});
    auto& hand = root.AddComponent<ClickingHand>();

    const struct {
        Engine::Vector2 normalized;
        Engine::Vector2 expected;
    } cases[] = {
        {{0.75F, 0.5F}, {190, 70}},
        {{0.0F, 0.0F}, {40, 20}},
        {{1.0F, 1.0F}, {240, 120}},
        {{1.5F, -0.5F}, {240, 20}},
    };
    for (const auto& test : cases) {
        hand.normalizedPosition = test.normalized;
        const Engine::Vector3 point = hand.GetPositionIn(rect);
        EXPECT_NEAR(point.x, test.expected.x, 1e-3F) << test.normalized.x << " " << test.normalized.y;
        EXPECT_NEAR(point.y, test.expected.y, 1e-3F) << test.normalized.x << " " << test.normalized.y;
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
