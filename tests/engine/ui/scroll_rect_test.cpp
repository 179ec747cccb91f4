/*
 * Checks how a scroll view answers drags, flings, presses and positions set by code. The fixture
 * hangs a tall content in a shorter viewport; the tests send pointer input, let frames pass and
 * read the content's anchored position, the velocity and a count of change events. After code sets
 * a position, the event is counted once the app has run frames.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/ui/button.h"

namespace Engine {
namespace {

/// A viewport of 400 by 400 at the canvas's corner over a content of 400 by 1200 whose top starts at the
/// viewport's top, so that it can scroll 800 up.
class ScrollRectTest : public Testing::InterfaceFixture {
protected:
    ScrollRectTest() {
        // Anchored and pivoted at the top left, the content has y = 0 when its top shows and y =
        // 1200 - 400 = 800 when its bottom shows.
        auto& rect = *contentObject.GetComponent<RectTransform>();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetAnchoredPosition({0, 0});
        scroll.content = Ref<RectTransform>(rect);
        scroll.horizontal = false;
        scroll.onValueChanged.AddListener([this](Vector2) { ++changes; });
        app.Frames();
    }
    float Position() { return scroll.content->GetAnchoredPosition().y; }

    // The order of these members matters: the scroll view and the content are both made on
    // `viewObject`, and the constructor's body uses all of them.
    Object& viewObject = AddTarget("List", canvasObject, {0, 0}, {400, 400});
    ScrollRect& scroll = viewObject.AddComponent<ScrollRect>();
    Object& contentObject = AddRect("Content", viewObject, {0, 0}, {400, 1200});
    int changes = 0;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAlongItsAxisAndTheNormalisedPositionFollows) {
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 1) << "the top shows";
    // Without inertia the content stays where the drag leaves it, so the position can be compared
    // exactly.
    scroll.inertia = false;
    Drag({200, 50}, {300, 350});
    EXPECT_FLOAT_EQ(Position(), 300);
    EXPECT_FLOAT_EQ(scroll.content->GetAnchoredPosition().x, 0) << "not horizontal";
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 1 - 300.0F / 800);
    EXPECT_GT(changes, 0);

    // Drops the events of the drag, so that the count below is that of the set position alone.
    changes = 0;
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Position(), 800) << "the bottom shows";
    app.Frames(2);
    EXPECT_EQ(changes, 1);
    scroll.SetVerticalNormalizedPosition(0);
    app.Frames();
    EXPECT_EQ(changes, 1) << "no change, no event";
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEdgesAndElasticContentStretchesAndSettlesBack) {
    scroll.movementType = ScrollMovement::Clamped;
    // The content already shows its top, so a pull of 200 downwards has nowhere to go.
    Drag({200, 300}, {200, 100});
    EXPECT_FLOAT_EQ(Position(), 0);
    // Three drags of 380 ask for 1140, more than the 800 there is. One drag can't do it, as the
    // pointer has to start and stay within the 400 high viewport.
    Drag({200, 10}, {200, 390});
    Drag({200, 10}, {200, 390});
    Drag({200, 10}, {200, 390});
    app.RunFor(2);
    EXPECT_FLOAT_EQ(Position(), 800);

    scroll.movementType = ScrollMovement::Elastic;
    scroll.SetVerticalNormalizedPosition(1);
    app.Frames();
    // The pointer is sent by hand here, so that the stretched position can be read while the press
    // is still held.
    Pointer(PointerEvent::Kind::Down, {200, 300});
    app.Frames();
    Pointer(PointerEvent::Kind::Move, {200, 100});
    app.Frames();
    // 200 past the edge of a 400 viewport shows as 400 (1 - 1 / 1.275).
    EXPECT_NEAR(Position(), -86.27F, 0.01F);
    Pointer(PointerEvent::Kind::Up, {200, 100});
    app.Frames();
    EXPECT_LT(Position(), -40) << "it springs back over some frames";
    app.RunFor(1);
    EXPECT_NEAR(Position(), 0, 0.5F);
    EXPECT_EQ(scroll.GetVelocity(), Vector2(0));
}

TEST_F(ScrollRectTest, AFlungContentGlidesSlowsAndStopsWithinItsEdgesAndAPressStopsIt) {
    Drag({200, 50}, {200, 250}, 4);
    // Taken after the release, so that the distance glided doesn't include the drag itself.
    const float released = Position();
    EXPECT_GT(scroll.GetVelocity().y, 1000);
    app.RunFor(0.3);
    EXPECT_GT(Position(), released + 100) << "it glides on";
    Pointer(PointerEvent::Kind::Down, {200, 200});
    app.Frames();
    EXPECT_EQ(scroll.GetVelocity(), Vector2(0)) << "a press stops it";
    const float held = Position();
    // The pointer is still down: the content must neither resume its glide nor creep.
    app.Frames(10);
    EXPECT_FLOAT_EQ(Position(), held);
    Pointer(PointerEvent::Kind::Up, {200, 200});
    app.Frames();

    Drag({200, 10}, {200, 390}, 2);
    app.RunFor(4);
    EXPECT_EQ(scroll.GetVelocity(), Vector2(0));
    EXPECT_NEAR(Position(), 800, 0.5F) << "a fling past the bottom springs back to it";
}

TEST_F(ScrollRectTest, ADragThatBeginsOnAButtonScrollsAndTheButtonGetsNoClick) {
    // The item fills the top 100 of the content, from 1100 to 1200, which shows at 300 to 400 in
    // the viewport, under the taps at 350.
    Object& item = AddTarget("Item", contentObject, {0, 1100}, {400, 100});
    int clicks = 0;
    item.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    Tap({200, 350});
    EXPECT_EQ(clicks, 1);
    scroll.inertia = false;
    Drag({200, 350}, {200, 380}, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(Position(), 30);
    // After the scroll by 30 the item shows from 330 up, so the press at 350 still lands on it.
    // This drag of 10 counts as a click and leaves the position at 30, where the drag of 30 above
    // scrolled.
    Drag({200, 350}, {200, 360}, 3);
    EXPECT_EQ(clicks, 2) << "a move within a tap's reach is no drag";
    EXPECT_FLOAT_EQ(Position(), 30);
}

}  // namespace
}  // namespace Engine
