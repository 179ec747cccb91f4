/*
 * Checks how rectangles under a canvas get their place from anchors, pivot, size delta and
 * anchored position, and how they keep it when the screen changes. The tests build rectangles
 * through the fixture, change the screen through the interface and compare world corners, which
 * are in screen pixels, with values worked out from the canvas scale. Further tests cover moves
 * made through the transform, clones placed at a point, and panels bound to the safe area.
 */
#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "support/test_world.h"

namespace Engine {
namespace {

/// A screen canvas on an interface of its own.
class CanvasFixture : public ::testing::Test {
protected:
    // The order of these members matters: the canvas object needs the world and the canvas needs
    // its object. The interface comes first, so it is also destroyed last.
    Interface ui;
    Testing::TestWorld app;
    Object& canvasObject = app.world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();

    RectTransform& AddRect(std::string name, Object& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 sizeDelta, Vector2 anchoredPosition) {
        Object& object = app.world.CreateObject(std::move(name), &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        // The size is the span of the anchors plus this delta. With both anchors on one point the
        // delta is the size itself.
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition(anchoredPosition);
        return rect;
    }
};

void ExpectCorners(RectTransform& rect, Vector2 min, Vector2 max, const std::string& what) {
    // Corner 0 is the bottom left and corner 2 the top right.
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, min.x, 0.01F) << what;
    EXPECT_NEAR(corners[0].y, min.y, 0.01F) << what;
    EXPECT_NEAR(corners[2].x, max.x, 0.01F) << what;
    EXPECT_NEAR(corners[2].y, max.y, 0.01F) << what;
}

TEST_F(CanvasFixture, AnchorsHoldTheirEdgesAt9By16And9By21AndEitherMatch) {
    RectTransform& corner = AddRect("Corner", canvasObject, {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30});
    RectTransform& stretched = AddRect("Stretched", canvasObject, {0, 0}, {1, 1}, {0.5F, 0.5F}, {-40, -40}, {0, 0});
    RectTransform& bottom = AddRect("Bottom", canvasObject, {0.5F, 0}, {0.5F, 0}, {0.5F, 0}, {300, 120}, {0, 50});
    const struct {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {{{1080, 1920}, 0, 1},
                 {{720, 1280}, 0, 720.0F / 1080},
                 {{1080, 2520}, 0, 1},
                 {{1080, 2520}, 1, 2520.0F / 1920},
                 {{900, 2100}, 0.5F, std::sqrt(900.0F / 1080 * 2100 / 1920)}};
    for (const auto& test : cases) {
        canvas.match = test.match;
        ui.SetScreen(test.screen);
        canvas.LayOut();
        const std::string what = fmt::format("{}x{} at {}", test.screen.x, test.screen.y, test.match);
        const float s = test.scale;
        EXPECT_NEAR(canvas.GetScaleFactor(), s, 1e-5F) << what;
        // The pivot is the top right corner, 20 and 30 units inside the screen's, so the far
        // corner is 20 + 200 and 30 + 100 units away from it.
        ExpectCorners(corner, test.screen - Vector2(220, 130) * s, test.screen - Vector2(20, 30) * s, what);
        // A delta of -40 on a stretched rectangle takes 20 units off each side.
        ExpectCorners(stretched, Vector2(20 * s), test.screen - Vector2(20 * s), what);
        ExpectCorners(bottom, {test.screen.x / 2 - 150 * s, 50 * s}, {test.screen.x / 2 + 150 * s, 170 * s}, what);
    }
}

TEST_F(CanvasFixture, ResizingKeepsTheAnchoredPositionAndOutsideMovesAreTakenIn) {
    ui.SetScreen({1080, 1920});
    RectTransform& panel = AddRect("Panel", canvasObject, {0.5F, 0}, {0.5F, 0}, {0.5F, 0.5F}, {400, 400}, {0, 300});
    RectTransform& child = AddRect("Child", panel.GetObject(), {1, 1}, {1, 1}, {0, 0}, {50, 50}, {10, 10});
    ui.SetScreen({1080, 2520});
    EXPECT_EQ(panel.GetAnchoredPosition(), Vector2(0, 300));
    // The panel's centre is at (540, 300), so its top right corner is at (740, 500) and the child
    // starts 10 units beyond. No call to LayOut is made here: values read after SetScreen must
    // already be current.
    ExpectCorners(child, {750, 510}, {800, 560}, "child of the panel");

    // A tween that moves the transform moves the anchored position with it, and the layout keeps it.
    Transform& transform = panel.GetTransform();
    transform.SetLocalPosition(transform.GetLocalPosition() + Vector3(0, -300, 0));
    ui.SetScreen({720, 1680});
    EXPECT_EQ(panel.GetAnchoredPosition(), Vector2(0, 0));
    // The scale is now 720 / 1080, and the panel is centred on the middle of the screen's bottom
    // edge, so its lower half lies below the screen.
    ExpectCorners(panel, Vector2(360 - 200 * 720.0F / 1080, -200 * 720.0F / 1080),
                  Vector2(360 + 200 * 720.0F / 1080, 200 * 720.0F / 1080), "moved panel");

    // Widening the parent's anchors widens the child; a size below zero is none.
    panel.SetAnchors({0, 0}, {1, 0});
    // Sizes are in canvas units, so the parent is 1080 wide even on a screen of 720 pixels.
    EXPECT_EQ(panel.GetSize(), Vector2(1080 + 400, 400));
    panel.SetSize({500, 200});
    EXPECT_EQ(panel.GetSizeDelta(), Vector2(500 - 1080, 200));
    panel.SetSizeDelta({-2000, 10});
    // 1080 - 2000 would be -920, which is raised to 0.
    EXPECT_EQ(panel.GetSize(), Vector2(0, 10));
}

TEST_F(CanvasFixture, ARectangleInstantiatedAtAPositionKeepsItThroughLaterLayouts) {
    ui.SetScreen({1080, 1920});
    RectTransform& original = AddRect("Star", canvasObject, {0.5F, 1}, {0.5F, 1}, {0.5F, 0.5F}, {40, 40}, {0, -100});
    ASSERT_EQ(Vector2(original.GetTransform().GetPosition()), Vector2(540, 1820));

    // Cloned at a point, under the canvas: the point is where it stands, also once the screen changes.
    RectTransform& placed =
        *app.world.Instantiate(original.GetObject(), {.parent = &canvasObject, .position = Vector3(200, 700, 0)})
             .GetComponent<RectTransform>();
    EXPECT_EQ(Vector2(placed.GetTransform().GetPosition()), Vector2(200, 700));
    // The anchor is the middle of the top edge, (540, 1920), so the point becomes an offset of
    // (-340, -1220). On a screen 2520 high the clone then stands at y 1300.
    EXPECT_EQ(placed.GetAnchoredPosition(), Vector2(200 - 540, 700 - 1920));
    ui.SetScreen({1080, 2520});
    ExpectCorners(placed, {180, 1280}, {220, 1320}, "placed clone on a taller screen");

    // Without a position the clone follows its anchors, as the original does.
    RectTransform& follower =
        *app.world.Instantiate(original.GetObject(), {.parent = &canvasObject}).GetComponent<RectTransform>();
    // The original's offset of -100 from the top is kept: 2520 - 100 = 2420.
    EXPECT_EQ(Vector2(follower.GetTransform().GetPosition()), Vector2(540, 2420));
}

TEST_F(CanvasFixture, ASafeAreaPanelFollowsTheSafeAreaOfEveryScreen) {
    RectTransform& safe = AddRect("Safe", canvasObject, {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {0, 0});
    safe.GetObject().AddComponent<SafeArea>();
    RectTransform& header = AddRect("Header", safe.GetObject(), {0, 1}, {1, 1}, {0.5F, 1}, {0, 200}, {0, 0});
    // The second argument is the safe area as position and size, so it reaches from y 60 to 2260.
    // Where it is left out, as below, the whole screen is safe.
    ui.SetScreen({1080, 2340}, {0, 60, 1080, 2200});
    ExpectCorners(safe, {0, 60}, {1080, 2260}, "tall phone");
    ExpectCorners(header, {0, 2060}, {1080, 2260}, "header under the notch");
    ui.SetScreen({720, 1280});
    ExpectCorners(safe, {0, 0}, {720, 1280}, "safe all over");
    // The header hangs from the top of the safe panel, and its 200 units shrink to 133.3 pixels at
    // this scale.
    ExpectCorners(header, {0, 1280 - 200 * 720.0F / 1080}, {720, 1280}, "header at the top");
}

}  // namespace
}  // namespace Engine
