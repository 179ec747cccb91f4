#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {

class RectTransform;

/// The room kept free inside a layout group's rectangle, in its units.
struct LayoutPadding {
    static void Describe(TypeBuilder<LayoutPadding>& type);

    float left = 0.0F;
    float right = 0.0F;
    float top = 0.0F;
    float bottom = 0.0F;
};

/// Where a layout group puts its children when they leave room over.
enum class ChildAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The sizes that a child asks of the layout group above it, on the groups that control its size. A negative
/// value asks nothing, which leaves the child's own layout group (if any) or zero to say.
class LayoutElement final : public Component {
public:
    static void Describe(TypeBuilder<LayoutElement>& type);

    /// The group passes it over, and leaves its rectangle alone.
    bool ignoreLayout = false;
    float minWidth = -1.0F;
    float minHeight = -1.0F;
    float preferredWidth = -1.0F;
    float preferredHeight = -1.0F;
    /// Shares of the room left over once every child has its preferred size.
    float flexibleWidth = -1.0F;
    float flexibleHeight = -1.0F;
};

/// What a rectangle asks along one axis (0 across, 1 up).
struct LayoutSizes {
    float min = 0.0F;
    float preferred = 0.0F;
    float flexible = 0.0F;
};

/// Places and sizes the rectangles of its object's children, active and not ignoring layout, in sibling order,
/// each time its rectangle lays out. The children it drives are anchored at its top left.
class LayoutGroup : public Component {
public:
    static void Describe(TypeBuilder<LayoutGroup>& type);

    /// What the group needs along an axis for its children, padding included.
    virtual LayoutSizes GetSizes(int axis) const = 0;
    /// Sets the children's rectangles within `rect`, the group's own.
    virtual void Arrange(RectTransform& rect) = 0;

    /// What a rectangle asks along an axis: its element's values, else its own group's.
    static LayoutSizes GetSizesOf(const RectTransform& rect, int axis);

    LayoutPadding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

protected:
    /// The children that the group lays out.
    std::vector<RectTransform*> GetLaidOutChildren() const;
    /// The fraction of spare room that goes before the children along an axis: 0 at the left or the top.
    float GetAlignment(int axis) const;
    float GetPaddingAlong(int axis) const;
    /// Gives the child its size and puts its top left at `topLeft`, measured from the group's top left with y
    /// growing down.
    static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
};

/// Children side by side along one axis: a row from left to right, or a column from top to bottom. Along the
/// line, children of a group that controls their size get their preferred sizes, shrunk toward their minimum
/// when room is short and grown by their flexible shares when room is over; across it, the room there is up to
/// their preferred size (any room when flexible).
class LineLayoutGroup : public LayoutGroup {
public:
    static void Describe(TypeBuilder<LineLayoutGroup>& type);

    LayoutSizes GetSizes(int along) const override;
    void Arrange(RectTransform& rect) override;

    /// Between neighbours.
    float spacing = 0.0F;
    /// Whether the group sets the children's widths and heights; otherwise they keep their own.
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    /// Whether every child counts as flexible (at least one share) on that axis, so that children whose size
    /// the group controls fill the room.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    explicit LineLayoutGroup(int lineAxis) : axis(lineAxis) {}

private:
    LayoutSizes GetChildSizes(const RectTransform& child, int along) const;

    int axis;
};

class RowLayoutGroup final : public LineLayoutGroup {
public:
    static void Describe(TypeBuilder<RowLayoutGroup>& type) { type.Base<LineLayoutGroup>(); }
    RowLayoutGroup() : LineLayoutGroup(0) {}
};

class ColumnLayoutGroup final : public LineLayoutGroup {
public:
    static void Describe(TypeBuilder<ColumnLayoutGroup>& type) { type.Base<LineLayoutGroup>(); }
    ColumnLayoutGroup() : LineLayoutGroup(1) {}
};

enum class GridAxis : std::uint8_t {
    /// Fills a row before the next.
    Horizontal,
    /// Fills a column before the next.
    Vertical,
};

enum class GridConstraint : std::uint8_t {
    /// As many cells across (or down, for a vertical grid) as the rectangle has room for.
    Flexible,
    FixedColumnCount,
    FixedRowCount,
};

/// Children in cells of one size, from the top left, in rows or in columns.
class GridLayoutGroup final : public LayoutGroup {
public:
    static void Describe(TypeBuilder<GridLayoutGroup>& type);

    LayoutSizes GetSizes(int axis) const override;
    void Arrange(RectTransform& rect) override;
    /// The columns and rows for this many children in a rectangle of this size.
    std::pair<int, int> GetCellCounts(int children, Vector2 size) const;

    Vector2 cellSize{100.0F};
    Vector2 spacing{0.0F};
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    /// Columns or rows, for a fixed count; at least 1.
    int constraintCount = 2;
};

enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };

/// Sizes its own rectangle to what its layout group or its element asks, around its pivot, before the rectangle
/// lays out: a list's content that grows as items are added, for one.
class ContentSizeFitter final : public Component {
public:
    static void Describe(TypeBuilder<ContentSizeFitter>& type);

    void Fit(RectTransform& rect) const;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace Engine
