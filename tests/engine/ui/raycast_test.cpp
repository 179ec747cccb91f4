/*
 * Checks which graphics a screen point hits, in what order, and how canvas groups and masks change
 * the answer. The tests build canvases and squares in a test world and compare the names that
 * `ui.Raycast` yields, topmost first, with a written list. No canvas is handed to `ui`: it finds
 * those of the world itself. Points are screen pixels while places and sizes are reference units,
 * so a test that calls `SetScreen` has to convert between the two.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "support/test_world.h"

namespace Engine {
namespace {

/// Two screen canvases at the reference size with square graphics on them.
class RaycastFixture : public ::testing::Test {
protected:
    Interface ui;
    Testing::TestWorld app;

    Object& AddCanvas(std::string name, int sortingOrder) {
        Object& object = app.world.CreateObject(std::move(name));
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return object;
    }
    /// A square of `size` whose bottom left is `at`, in reference pixels from its parent's bottom left.
    Object& AddSquare(std::string name, Object& parent, Vector2 at, float size) {
        Object& object = app.world.CreateObject(std::move(name), &parent);
        auto& rect = object.AddComponent<RectTransform>();
        // With both anchors in one corner the size delta is the whole size, and with the pivot
        // there too the anchored position is the bottom left corner itself.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(Vector2(size));
        rect.SetAnchoredPosition(at);
        object.AddComponent<Graphic>();
        return object;
    }
    // Keeps the order of the hits, so a comparison tests the order as well as the names.
    std::vector<std::string> HitNames(Vector2 point) {
        std::vector<std::string> names;
        for (const InterfaceHit& hit : ui.Raycast(point)) {
            names.push_back(hit.graphic->GetObject().GetName());
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(RaycastFixture, HitsComeTopmostFirstOverEveryCanvasAndOnlyFromRaycastTargets) {
    Object& back = AddCanvas("Back", 0);
    Object& front = AddCanvas("Front", 5);
    Object& panel = AddSquare("Panel", back, {0, 0}, 1000);
    AddSquare("Icon", panel, {100, 100}, 200);  // all parents stand at the canvas's corner
    AddSquare("Later", back, {150, 150}, 100);
    AddSquare("Popup", front, {0, 0}, 500);
    Object& label = AddSquare("Label", front, {120, 120}, 50);
    // Label covers 120 to 170 and would be the topmost hit at (160, 160) if it still took hits.
    label.GetComponent<Graphic>()->raycastTarget = false;

    EXPECT_EQ(HitNames({160, 160}), (Names{"Popup", "Later", "Icon", "Panel"}));
    EXPECT_EQ(HitNames({600, 600}), (Names{"Panel"}));
    // Panel ends at 1000, so x = 1100 misses it.
    EXPECT_EQ(HitNames({1100, 100}), Names{});
    EXPECT_TRUE(ui.IsOverRaycastTarget({600, 600}));
    EXPECT_FALSE(ui.IsOverRaycastTarget({1100, 100}));

    // Sibling order is draw order; an inactive object or a disabled graphic takes nothing.
    panel.SetAsLastSibling();
    // Panel takes its child with it: both now draw after Later, and Icon stays above its parent.
    EXPECT_EQ(HitNames({160, 160}), (Names{"Popup", "Icon", "Panel", "Later"}));
    front.SetActive(false);
    back.FindByPath("Panel/Icon")->GetComponent<Graphic>()->SetEnabled(false);
    EXPECT_EQ(HitNames({160, 160}), (Names{"Panel", "Later"}));

    // Points are screen pixels: at half the reference size the same squares lie at half the coordinates.
    ui.SetScreen({540, 960});
    // (80, 80) is (160, 160) in reference units; (520, 100) is (1040, 200), past Panel's edge at
    // 1000.
    EXPECT_EQ(HitNames({80, 80}), (Names{"Panel", "Later"}));
    EXPECT_EQ(HitNames({520, 100}), Names{});
    // Later runs from 150 to 250, so its centre is at 200 units, or 100 pixels. Popup gives no
    // point further down because its canvas is inactive.
    const auto centre = ui.FindScreenPoint("Later");
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 100, 1e-3F);
    EXPECT_NEAR(centre->y, 100, 1e-3F);
    EXPECT_FALSE(ui.FindScreenPoint("Popup").has_value());
}

TEST_F(RaycastFixture, GroupsMultiplyAlphaAndLockOrLetThroughWhatIsUnderThem) {
    Object& canvas = AddCanvas("Canvas", 0);
    Object& window = AddSquare("Window", canvas, {0, 0}, 400);
    Object& button = AddSquare("Button", window, {0, 0}, 100);
    Object& badge = AddSquare("Badge", button, {0, 0}, 50);
    auto& windowGroup = window.AddComponent<CanvasGroup>();
    auto& buttonGroup = button.AddComponent<CanvasGroup>();
    windowGroup.alpha = 0.5F;
    buttonGroup.alpha = 0.5F;
    badge.GetComponent<Graphic>()->color = Color(1, 1, 1, 0.8F);
    // Both groups and the graphic's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. `GetAlphaAt` below
    // leaves the graphic's colour out, and with the parent groups ignored only the button's 0.5
    // remains.
    EXPECT_FLOAT_EQ(badge.GetComponent<Graphic>()->GetDrawColor().a, 0.2F);
    buttonGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::GetAlphaAt(badge), 0.5F);
    buttonGroup.ignoreParentGroups = false;

    windowGroup.interactable = false;
    // The lock reaches down through Button's own interactable group to Badge, but not up to the
    // canvas.
    EXPECT_FALSE(CanvasGroup::IsInteractableAt(badge));
    EXPECT_TRUE(CanvasGroup::IsInteractableAt(canvas));
    buttonGroup.ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::IsInteractableAt(badge));
    buttonGroup.ignoreParentGroups = false;

    buttonGroup.blocksRaycasts = false;
    // Badge goes with Button because a group covers the children of its object too.
    EXPECT_EQ(HitNames({10, 10}), (Names{"Window"}));
    buttonGroup.SetEnabled(false);
    // A disabled group counts for nothing, so from here on the window's group alone decides for
    // all three squares.
    EXPECT_EQ(HitNames({10, 10}), (Names{"Badge", "Button", "Window"}));
    windowGroup.blocksRaycasts = false;
    EXPECT_EQ(HitNames({10, 10}), Names{});
}

TEST_F(RaycastFixture, WorldCanvasesAreHitThroughTheCameraNearestFirstUnderTheScreenCanvases) {
    ui.SetScreen({540, 960});
    app.world.CreateObject("Camera").AddComponent<Camera>();
    // Square canvases of a hundredth of a metre a unit, centred on the camera's axis. At 60 degrees over 960
    // pixels, one pixel off the centre is 1.2 mm sideways for each metre away.
    const auto addWorldCanvas = [&](std::string name, float distance, float size) -> Object& {
        Object& object = app.world.CreateObject(std::move(name));
        object.AddComponent<Canvas>().mode = CanvasMode::World;
        object.GetTransform().SetPosition({0, 0, distance});
        object.GetTransform().SetLocalScale(Vector3(0.01F));
        object.GetComponent<RectTransform>()->SetSizeDelta(Vector2(size));
        return object;
    };
    Object& nearCanvas = addWorldCanvas("NearCanvas", 10, 400);
    Object& farCanvas = addWorldCanvas("FarCanvas", 20, 1200);
    // Stands behind the camera and must appear in no list, although the line of sight through the
    // middle of the screen would cross it if drawn on backwards.
    AddSquare("Behind", addWorldCanvas("BehindCanvas", -10, 400), {0, 0}, 400);
    AddSquare("Back", nearCanvas, {0, 0}, 400);
    Object& front = AddSquare("Front", nearCanvas, {200, 200}, 200);
    AddSquare("Clipped", front, {-150, 0}, 100);
    AddSquare("Far", farCanvas, {0, 0}, 1200);
    AddSquare("Hud", AddCanvas("Screen", 0), {520, 940}, 40);

    // At 10 m a pixel is 1.2 units of NearCanvas, so (265, 475), 5 pixels left of and below the
    // centre (270, 480), is about (194, 194) from its corner: on Back, just short of Front at 200.
    // Hud lies at 260 to 280 by 470 to 490 pixels.
    EXPECT_EQ(HitNames({265, 475}), (Names{"Hud", "Back", "Far"}));
    EXPECT_EQ(HitNames({300, 520}), (Names{"Front", "Back", "Far"}));
    // 83 pixels left and 42 up is about (100, 250) on NearCanvas. That is in Clipped, which spans
    // 50 to 150 by 200 to 300 and so lies wholly outside its parent Front.
    EXPECT_EQ(HitNames({187, 522}), (Names{"Clipped", "Back", "Far"}));
    // 200 pixels up is past NearCanvas, which reaches 166 pixels from the centre, but within
    // FarCanvas, which reaches 249. (5, 5) is 265 pixels to the left, past both.
    EXPECT_EQ(HitNames({270, 680}), (Names{"Far"}));
    EXPECT_EQ(HitNames({5, 5}), Names{});

    // A mask clips hits as it clips drawing; nearer canvases come first whatever their order.
    auto& mask = front.AddComponent<RectMask>();
    EXPECT_EQ(HitNames({187, 522}), (Names{"Back", "Far"}));
    // Inverted, the mask keeps what is outside Front's rectangle, which is where Clipped lies.
    mask.inverted = true;
    EXPECT_EQ(HitNames({187, 522}), (Names{"Clipped", "Back", "Far"}));
    // NearCanvas now stands beyond FarCanvas at 20 m, yet (300, 520) still falls on Front: at 30 m
    // a pixel is 3.6 units, which gives about (308, 344).
    nearCanvas.GetTransform().SetPosition({0, 0, 30});
    EXPECT_EQ(HitNames({300, 520}), (Names{"Far", "Front", "Back"}));
}

}  // namespace
}  // namespace Engine
