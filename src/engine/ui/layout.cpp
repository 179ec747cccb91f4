/*
 * Works out how much room a rectangle asks for, and places a group's children in a line or a grid.
 * Requests travel up: GetSizesOf asks a rectangle's own group, and a line group that controls its
 * children's size asks them in turn. Results travel down: Arrange divides the room there is, and
 * Place stores the outcome in the child through Drive. The transforms are not moved here;
 * RectTransform::LayOut does that, running Fit, then Arrange, then the layout of the children.
 * Axis 0 is the width and axis 1 the height.
 */
#include "engine/ui/layout.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

// A disabled element counts as absent, so neither its sizes nor its ignoreLayout has an effect.
const LayoutElement* FindElement(const RectTransform& rect) {
    const auto* element = rect.GetComponent<LayoutElement>();
    return element != nullptr && element->IsEnabled() ? element : nullptr;
}

const LayoutGroup* FindGroup(const RectTransform& rect) {
    const auto* group = rect.GetComponent<LayoutGroup>();
    return group != nullptr && group->IsEnabled() ? group : nullptr;
}

}  // namespace

void LayoutPadding::Describe(TypeBuilder<LayoutPadding>& type) {
    type.Field("left", &LayoutPadding::left)
        .Field("right", &LayoutPadding::right)
        .Field("top", &LayoutPadding::top)
        .Field("bottom", &LayoutPadding::bottom);
}

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

// Each value is settled on its own. If the group asks min 50 and preferred 80, and the element
// sets only a minimum of 100, the result is min 100, the group's flexible share, and a preferred
// size of 80 that is then raised to 100.
LayoutSizes LayoutGroup::GetSizesOf(const RectTransform& rect, int axis) {
    LayoutSizes sizes;
    if (const LayoutGroup* group = FindGroup(rect)) {
        sizes = group->GetSizes(axis);
    }
    if (const LayoutElement* element = FindElement(rect)) {
        const float min = axis == 0 ? element->minWidth : element->minHeight;
        const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
        const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        sizes.min = min >= 0.0F ? min : sizes.min;
        sizes.preferred = preferred >= 0.0F ? preferred : sizes.preferred;
        sizes.flexible = flexible >= 0.0F ? flexible : sizes.flexible;
    }
    // Arrange shrinks from preferred toward min, so preferred must not be the smaller, even when
    // an element sets only one of them.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

// Only the child's own active flag counts, not that of its ancestors. Children without a
// RectTransform are passed over. GetSizes and Arrange both take their children from here, so the
// totals and the placing agree on who takes part.
std::vector<RectTransform*> LayoutGroup::GetLaidOutChildren() const {
    std::vector<RectTransform*> children;
    const Object& object = GetObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        const Object& child = object.GetChild(i);
        auto* rect = child.GetComponent<RectTransform>();
        const LayoutElement* element = rect != nullptr ? FindElement(*rect) : nullptr;
        if (rect != nullptr && child.IsActiveSelf() && (element == nullptr || !element->ignoreLayout)) {
            children.push_back(rect);
        }
    }
    return children;
}

float LayoutGroup::GetAlignment(int axis) const {
    const int index = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5F;
}

float LayoutGroup::GetPaddingAlong(int axis) const {
    return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
}

// With both anchors on the parent's top left, the size delta is the size itself. The position is
// that of the pivot, with y turned to grow up: a top left of (10, 20), a size of (100, 40) and a
// centred pivot give (60, -40).
void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
    const Vector2 pivot = child.GetPivot();
    const Vector2 position(topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0F - pivot.y) * size.y));
    child.Drive(Vector2(0.0F, 1.0F), Vector2(0.0F, 1.0F), size, position);
}

void LineLayoutGroup::Describe(TypeBuilder<LineLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("spacing", &LineLayoutGroup::spacing)
        .Field("controlChildWidth", &LineLayoutGroup::controlChildWidth)
        .Field("controlChildHeight", &LineLayoutGroup::controlChildHeight)
        .Field("childForceExpandWidth", &LineLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LineLayoutGroup::childForceExpandHeight);
}

// A child whose size is not controlled reports its current size as both min and preferred, with no
// share, so it neither shrinks nor grows. Force expand is looked at only for controlled children;
// it lifts a share of 0 to 1 and leaves a share of 3 alone.
LayoutSizes LineLayoutGroup::GetChildSizes(const RectTransform& child, int along) const {
    const bool controlled = along == 0 ? controlChildWidth : controlChildHeight;
    if (!controlled) {
        const float size = child.GetSize()[along];
        return {size, size, 0.0F};
    }
    LayoutSizes sizes = GetSizesOf(child, along);
    if (along == 0 ? childForceExpandWidth : childForceExpandHeight) {
        sizes.flexible = std::max(sizes.flexible, 1.0F);
    }
    return sizes;
}

// Sums the children along the line and takes the largest across it. Three children that prefer
// 100, with a spacing of 10 and a padding of 5 at both ends, prefer 300 + 20 + 10 = 330.
LayoutSizes LineLayoutGroup::GetSizes(int along) const {
    const std::vector<RectTransform*> children = GetLaidOutChildren();
    LayoutSizes total;
    for (const RectTransform* child : children) {
        const LayoutSizes sizes = GetChildSizes(*child, along);
        if (along == axis) {
            total.min += sizes.min;
            total.preferred += sizes.preferred;
            total.flexible += sizes.flexible;
        } else {
            total.min = std::max(total.min, sizes.min);
            total.preferred = std::max(total.preferred, sizes.preferred);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
    }
    // The check for no children matters because the count is unsigned: 0 - 1 would wrap to a huge
    // number of gaps.
    const float gaps = along == axis && !children.empty() ? spacing * static_cast<float>(children.size() - 1) : 0.0F;
    total.min += GetPaddingAlong(along) + gaps;
    total.preferred += GetPaddingAlong(along) + gaps;
    return total;
}

void LineLayoutGroup::Arrange(RectTransform& rect) {
    const std::vector<RectTransform*> children = GetLaidOutChildren();
    if (children.empty()) {
        return;
    }
    const int across = 1 - axis;
    const Vector2 size = rect.GetSize();
    const Vector2 start(padding.left, padding.top);
    const Vector2 room = size - Vector2(GetPaddingAlong(0), GetPaddingAlong(1));
    const LayoutSizes total = GetSizes(axis);
    // The totals include padding but the room does not, so padding is taken off the totals below.
    // The gaps stay in both the totals and the room.
    const float padded = GetPaddingAlong(axis);
    // Along the line: between the minimum and the preferred sizes while room is short, flexible shares above.
    const float available = room[axis];
    float shrink = 1.0F;
    // Two children with min 50, preferred 100 and a gap of 10 total 110 and 210. In a room of 160,
    // shrink is (160 - 110) / 100 = 0.5, so both get 75. The second test avoids dividing by zero;
    // below the minimum the clamp holds at 0 and the line overflows.
    if (available < total.preferred - padded && total.preferred > total.min) {
        shrink = std::clamp((available - (total.min - padded)) / (total.preferred - total.min), 0.0F, 1.0F);
    }
    const float spare = std::max(0.0F, available - (total.preferred - padded));
    // All lengths are found before any child is placed, since the alignment offset needs their
    // sum.
    std::vector<float> lengths;
    float used = spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* child : children) {
        const LayoutSizes sizes = GetChildSizes(*child, axis);
        float length = sizes.min + (sizes.preferred - sizes.min) * shrink;
        if (total.flexible > 0.0F) {
            length += spare * sizes.flexible / total.flexible;
        }
        lengths.push_back(length);
        used += length;
    }
    // With no child to take it, the room over goes before the children as the alignment says.
    float at = start[axis] + (available - used) * GetAlignment(axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const LayoutSizes sizes = GetChildSizes(child, across);
        const bool controlled = across == 0 ? controlChildWidth : controlChildHeight;
        float width = room[across];
        // An uncontrolled child keeps its size even if it overflows the room. A flexible one fills
        // the room but not below its minimum. Otherwise, with min 20 and preferred 50, a room of
        // 80 gives 50 and a room of 10 gives 20.
        if (!controlled) {
            width = sizes.preferred;
        } else if (sizes.flexible > 0.0F) {
            width = std::max(width, sizes.min);
        } else {
            width = std::clamp(width, sizes.min, std::max(sizes.min, sizes.preferred));
        }
        Vector2 topLeft;
        Vector2 childSize;
        topLeft[axis] = at;
        // Children are aligned across the line one by one, so those of different sizes can start
        // at different offsets.
        topLeft[across] = start[across] + (room[across] - width) * GetAlignment(across);
        childSize[axis] = lengths[i];
        childSize[across] = width;
        Place(child, topLeft, childSize);
        at += lengths[i] + spacing;
    }
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

std::pair<int, int> GridLayoutGroup::GetCellCounts(int children, Vector2 size) const {
    // Both counts are held to at least 1, which keeps the divisions here and in Arrange from
    // dividing by zero.
    const int count = std::max(1, constraintCount);
    const int items = std::max(1, children);
    const auto fitting = [&](int axis) {
        // n cells have n - 1 gaps, so one more gap is added to the room before dividing by the
        // step: a width of 320 with cells of 100 and a spacing of 10 gives 330 / 110 = 3. The
        // small addition keeps a rounding error from losing a cell that just fits. A step of zero
        // or less puts all items on one line.
        const float room = size[axis] - GetPaddingAlong(axis) + spacing[axis];
        const float step = cellSize[axis] + spacing[axis];
        return step > 0.0F ? std::max(1, static_cast<int>(std::floor(room / step + 1e-3F))) : items;
    };
    // Division rounded up: 7 items in 3 columns need (7 + 2) / 3 = 3 rows.
    const auto rest = [items](int other) { return (items + other - 1) / other; };
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            return {count, rest(count)};
        case GridConstraint::FixedRowCount:
            return {rest(count), count};
        case GridConstraint::Flexible:
            break;
    }
    if (startAxis == GridAxis::Horizontal) {
        // Capped by the items, so that the block that Arrange aligns has no empty columns. A fixed
        // count is not capped.
        const int columns = std::min(fitting(0), items);
        return {columns, rest(columns)};
    }
    const int rows = std::min(fitting(1), items);
    return {rest(rows), rows};
}

// Cells have one set size, so what the children ask for is not consulted. On the axis that does
// not fold, a flexible grid's answer depends on the rectangle's present size.
LayoutSizes GridLayoutGroup::GetSizes(int axis) const {
    const int children = static_cast<int>(GetLaidOutChildren().size());
    const auto extent = [&](int cells) {
        return GetPaddingAlong(axis) + cellSize[axis] * static_cast<float>(cells) +
               spacing[axis] * static_cast<float>(std::max(0, cells - 1));
    };
    if (children == 0) {
        return {GetPaddingAlong(axis), GetPaddingAlong(axis), 0.0F};
    }
    const auto* rect = GetComponent<RectTransform>();
    const auto [columns, rows] = GetCellCounts(children, rect != nullptr ? rect->GetSize() : Vector2(0.0F));
    const int cells = axis == 0 ? columns : rows;
    // A flexible grid can fold down to one cell along the axis that it fills first.
    const bool folds = constraint == GridConstraint::Flexible && (axis == 0) == (startAxis == GridAxis::Horizontal);
    if (folds) {
        // Prefers a roughly square grid: 7 children give a square root of about 2.65, so 3 cells.
        const int square = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(children))));
        return {extent(1), extent(square), 0.0F};
    }
    return {extent(cells), extent(cells), 0.0F};
}

void GridLayoutGroup::Arrange(RectTransform& rect) {
    const std::vector<RectTransform*> children = GetLaidOutChildren();
    if (children.empty()) {
        return;
    }
    const int count = static_cast<int>(children.size());
    const Vector2 size = rect.GetSize();
    const auto [columns, rows] = GetCellCounts(count, size);
    const Vector2 room = size - Vector2(GetPaddingAlong(0), GetPaddingAlong(1));
    const Vector2 block(cellSize.x * static_cast<float>(columns) + spacing.x * static_cast<float>(columns - 1),
                        cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1));
    // The block is aligned as a whole, so a last row that is not full starts at the same edge as
    // the others. A block larger than the room gives a negative offset.
    const Vector2 start(padding.left + (room.x - block.x) * GetAlignment(0),
                        padding.top + (room.y - block.y) * GetAlignment(1));
    for (int i = 0; i < count; ++i) {
        // With 3 columns and 2 rows, child 4 lands in column 1, row 1 when filling by rows, and in
        // column 2, row 0 when filling by columns.
        const int column = startAxis == GridAxis::Horizontal ? i % columns : i / rows;
        const int row = startAxis == GridAxis::Horizontal ? i / columns : i % rows;
        const Vector2 topLeft =
            start + Vector2(static_cast<float>(column), static_cast<float>(row)) * (cellSize + spacing);
        Place(*children[static_cast<std::size_t>(i)], topLeft, cellSize);
    }
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Fit(RectTransform& rect) const {
    const RectTransform* parent = rect.GetParentRect();
    const Vector2 parentSize = parent != nullptr ? parent->GetSize() : Vector2(0.0F);
    // The width goes first because a grid that fills by rows counts its rows from the width just
    // set.
    for (const int axis : {0, 1}) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) {
            continue;
        }
        const LayoutSizes sizes = LayoutGroup::GetSizesOf(rect, axis);
        const float wanted = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
        // Solves GetSize for the size delta: with anchors stretched over a parent of 400, a wanted
        // 300 gives -100. The field is written directly because SetSizeDelta would lay out, which
        // calls Fit again without end.
        rect.sizeDelta[axis] = wanted - (rect.anchorMax[axis] - rect.anchorMin[axis]) * parentSize[axis];
    }
}

}  // namespace Engine
