/*
 * Checks where layout groups put their children and how a size fitter follows its content. The
 * tests build groups under one panel, run the canvas layout and read the world corners of the
 * rectangles. The first test is a table: each case adds and configures a group through a stored
 * function, lists its children and gives the rectangles expected for them. The second changes a
 * list between two layouts and then lets a grid find its own height.
 */
#include <functional>

#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/ui/layout.h"

namespace Engine {
namespace {

class LayoutGroupTest : public Testing::InterfaceFixture {
protected:
    /// A panel from (0, 0) to (1000, 500).
    Object& panel = AddRect("Panel", canvasObject, {0, 0}, {1000, 500});
};

/// A child's size of its own, and what its element asks along the group's line (negative for nothing).
struct Child {
    // Holds wherever the group does not control that side; a group that does replaces it.
    Vector2 size;
    float min = -1.0F;
    float preferred = -1.0F;
    float flexible = -1.0F;
};

TEST_F(LayoutGroupTest, RowsColumnsAndGridsPlaceTheirChildrenWithPaddingSpacingAlignmentAndSizes) {
    // These helpers wrap the settings of one group type in a function that adds the component and
    // then applies them, so that cases with different group types fit one table. The settings are
    // captured by value because they are called long after the helper has returned.
    const auto row = [](std::function<void(RowLayoutGroup&)> set) {
        return [set](Object& object) { set(object.AddComponent<RowLayoutGroup>()); };
    };
    const auto column = [](std::function<void(ColumnLayoutGroup&)> set) {
        return [set](Object& object) { set(object.AddComponent<ColumnLayoutGroup>()); };
    };
    const auto grid = [](std::function<void(GridLayoutGroup&)> set) {
        return [set](Object& object) { set(object.AddComponent<GridLayoutGroup>()); };
    };
    const std::vector<Child> three{{{100, 50}}, {{200, 60}}, {{50, 70}}};
    const std::vector<Child> five(5, Child{{10, 10}});
    const struct {
        std::string_view what;
        std::function<void(Object&)> add;
        std::vector<Child> children;
        /// Each child's bottom left and size.
        std::vector<Rect> expected;
    } cases[] = {
        {"a row from the top left",
         row([](RowLayoutGroup& group) {
             // Padding is left, right, top, bottom. The tops are at 500 - 30 = 470, so the child
             // of height 50 starts at y 420, and the second child starts at x 10 + 100 + 5 = 115.
             group.padding = {10, 20, 30, 40};
             group.spacing = 5;
         }),
         three,
         {{10, 420, 100, 50}, {115, 410, 200, 60}, {320, 400, 50, 70}}},
        {"a row in the middle",
         row([](RowLayoutGroup& group) {
             group.padding = {10, 20, 30, 40};
             group.spacing = 5;
             // The children and gaps take 360 of the 970 units between the paddings, so the row
             // starts at 10 + 305 = 315. The middle of the height left is (40 + 470) / 2 = 255,
             // which puts the first child's bottom at 230.
             group.childAlignment = ChildAlignment::MiddleCenter;
         }),
         three,
         {{315, 230, 100, 50}, {420, 225, 200, 60}, {625, 220, 50, 70}}},
        {"a row whose children share the room",
         row([](RowLayoutGroup& group) {
             // Two gaps leave 980, a third of which is 326.667 for each child. The children's own
             // sizes no longer count.
             group.spacing = 10;
             group.controlChildWidth = group.controlChildHeight = true;
             group.childForceExpandWidth = group.childForceExpandHeight = true;
         }),
         three,
         {{0, 0, 326.667F, 500}, {336.667F, 0, 326.667F, 500}, {673.333F, 0, 326.667F, 500}}},
        {"a row too short for what its children prefer",
         row([](RowLayoutGroup& group) { group.controlChildWidth = true; }),
         {{{1, 50}, 100, 400}, {{1, 50}, 200, 400}, {{1, 50}, 100, 400}},
         {{0, 450, 325, 50}, {325, 450, 350, 50}, {675, 450, 325, 50}}},
        {"a column that fills its width",
         column([](ColumnLayoutGroup& group) {
             group.padding.top = 20;
             group.spacing = 10;
             group.controlChildWidth = true;
             group.childForceExpandWidth = true;
         }),
         {{{10, 100}}, {{10, 50}}},
         {{0, 380, 1000, 100}, {0, 320, 1000, 50}}},
        {"a column with a flexible child and one at the bottom right",
         column([](ColumnLayoutGroup& group) {
             // Both children prefer 100. The 300 left over go to the second, the one with a
             // flexible share, which becomes 400 high.
             group.controlChildHeight = true;
             group.childAlignment = ChildAlignment::LowerRight;
         }),
         {{{100, 1}, -1, 100}, {{200, 1}, -1, 100, 1}},
         {{900, 400, 100, 100}, {800, 0, 200, 400}}},
        {"a grid that fits four columns",
         grid([](GridLayoutGroup& group) {
             // A column takes 210 units and the last needs no gap: (995 + 10) / 210 is 4.8, so
             // four fit and the fifth cell opens a row 120 lower.
             group.padding = {5, 0, 5, 0};
             group.cellSize = {200, 100};
             group.spacing = {10, 20};
         }),
         five,
         {{5, 395, 200, 100}, {215, 395, 200, 100}, {425, 395, 200, 100}, {635, 395, 200, 100}, {5, 275, 200, 100}}},
        {"a grid of two columns filled downward in the middle",
         grid([](GridLayoutGroup& group) {
             group.padding = {5, 0, 5, 0};
             group.cellSize = {200, 100};
             group.spacing = {10, 20};
             group.constraint = GridConstraint::FixedColumnCount;
             // Five cells in two columns make three rows, filled column by column. The columns
             // take 410 of the 995 units, so they start at 5 + 292.5 = 297.5.
             group.startAxis = GridAxis::Vertical;
             group.childAlignment = ChildAlignment::UpperCenter;
         }),
         five,
         {{297.5F, 395, 200, 100},
          {297.5F, 275, 200, 100},
          {297.5F, 155, 200, 100},
          {507.5F, 395, 200, 100},
          {507.5F, 275, 200, 100}}},
    };
    for (const auto& test : cases) {
        Object& group = AddRect(std::string(test.what), panel, {0, 0}, {1000, 500});
        group.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        // A size delta is added to the span of the anchors. Left at 1000 by 500, it would make the
        // stretched group twice as large as the panel.
        group.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
        test.add(group);
        std::vector<RectTransform*> rects;
        for (const Child& child : test.children) {
            Object& object = AddRect("Child", group, {0, 0}, child.size);
            // Expected values are corners, so a pivot in the middle checks that the group allows
            // for it when it places a child.
            object.GetComponent<RectTransform>()->SetPivot({0.5F, 0.5F});
            if (child.min >= 0 || child.preferred >= 0 || child.flexible >= 0) {
                auto& element = object.AddComponent<LayoutElement>();
                // The requests of a child apply along the group's line: widths in a row, heights
                // in a column.
                const bool across = group.GetComponent<RowLayoutGroup>() != nullptr;
                (across ? element.minWidth : element.minHeight) = child.min;
                (across ? element.preferredWidth : element.preferredHeight) = child.preferred;
                (across ? element.flexibleWidth : element.flexibleHeight) = child.flexible;
            }
            rects.push_back(object.GetComponent<RectTransform>());
        }
        canvas.LayOut();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const auto corners = rects[i]->GetWorldCorners();
            const Rect& expected = test.expected[i];
            const std::string what = std::string(test.what) + ", child " + std::to_string(i);
            EXPECT_NEAR(corners[0].x, expected.x, 0.01F) << what;
            EXPECT_NEAR(corners[0].y, expected.y, 0.01F) << what;
            EXPECT_NEAR(corners[2].x - corners[0].x, expected.width, 0.01F) << what;
            EXPECT_NEAR(corners[2].y - corners[0].y, expected.height, 0.01F) << what;
        }
        // The group stays in the panel, but inactive while later cases are laid out.
        group.SetActive(false);
    }
}

TEST_F(LayoutGroupTest, AFitterGrowsAListAsItemsComeAndLeavesOutInactiveAndIgnoredOnes) {
    Object& list = AddRect("List", panel, {0, 500}, {300, 0});
    auto& rect = *list.GetComponent<RectTransform>();
    // With the pivot at the top, a growing height moves the bottom edge and leaves the top at 500.
    rect.SetPivot({0, 1});
    auto& column = list.AddComponent<ColumnLayoutGroup>();
    column.padding = {0, 0, 10, 10};
    column.spacing = 10;
    list.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        AddRect("Item", list, {0, 0}, {300, 100});
    }
    Object& badge = AddRect("Badge", list, {250, -40}, {20, 20});
    badge.AddComponent<LayoutElement>().ignoreLayout = true;
    canvas.LayOut();
    // Three items of 100, two gaps of 10 and paddings of 10 above and below make 340. The badge
    // adds neither height nor a gap.
    EXPECT_FLOAT_EQ(rect.GetSize().y, 340);
    EXPECT_FLOAT_EQ(rect.GetWorldCorners()[0].y, 160) << "it grows down from its pivot at the top";
    EXPECT_FLOAT_EQ(badge.GetComponent<RectTransform>()->GetWorldCorners()[0].x, 250) << "left where it was";

    Object& added = AddRect("Item", list, {0, 0}, {300, 100});
    // One item comes and one goes, so the height stays at 340. The new item is last, and its
    // bottom is at 160 + 10 = 170.
    list.GetChild(0).SetActive(false);
    canvas.LayOut();
    EXPECT_FLOAT_EQ(rect.GetSize().y, 340);
    EXPECT_FLOAT_EQ(added.GetComponent<RectTransform>()->GetWorldCorners()[0].y, 170);

    // A grid that fills rows asks for the rows that its width makes.
    Object& cells = AddRect("Cells", panel, {0, 0}, {420, 0});
    auto& grid = cells.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    cells.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 9; ++i) {
        AddRect("Cell", cells, {0, 0}, {1, 1});
    }
    canvas.LayOut();
    // A width of 420 holds (420 + 10) / 110 = 3.9, so three columns, and nine cells need three
    // rows.
    EXPECT_FLOAT_EQ(cells.GetComponent<RectTransform>()->GetSize().y, 3 * 50 + 2 * 10) << "three rows of three";
}

}  // namespace
}  // namespace Engine
