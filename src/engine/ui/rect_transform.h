#pragma once

#include <array>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {

/// The rectangle of an interface object inside its parent's rectangle. Anchors are fractions of the parent's
/// rectangle (0 to 1, bottom left first); the rectangle's size is the span between them plus `sizeDelta`, and its
/// pivot, a fraction of its own rectangle, stands `anchoredPosition` away from the point between the anchors that
/// the pivot picks. Units are those of the canvas, reference pixels on a screen canvas. The object's transform sits
/// at the pivot, so that it turns and scales around it; a move of the transform's position by other code (a tween,
/// say) is taken into the anchored position at the next layout, and so is the position an object is instantiated at.
class RectTransform final : public Component {
public:
    friend class Canvas;
    friend class ContentSizeFitter;
    friend class LayoutGroup;

    static void Describe(TypeBuilder<RectTransform>& type);

    Vector2 GetAnchorMin() const { return anchorMin; }
    Vector2 GetAnchorMax() const { return anchorMax; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    /// Both anchors at once, which keeps them from crossing in between.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 GetPivot() const { return pivot; }
    void SetPivot(Vector2 value);
    Vector2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);
    /// Takes in any move of the transform made since the last layout first.
    Vector2 GetAnchoredPosition();
    void SetAnchoredPosition(Vector2 value);

    /// The size in the object's own units; never below zero.
    Vector2 GetSize() const;
    /// Sets `sizeDelta` so that the size becomes this, whatever the anchors.
    void SetSize(Vector2 size);
    /// In the object's own space, where the pivot is the origin.
    Rect GetRect() const;
    /// The corners in the world, counter-clockwise from the bottom left.
    std::array<Vector3, 4> GetWorldCorners();
    /// Whether a point of the world's x-y plane lies within the rectangle seen along z.
    bool ContainsWorldPoint(Vector2 point);
    /// Where a point of the world's x-y plane, seen along z, meets the rectangle's plane, in the object's own space
    /// (the pivot at the origin); none when the plane is seen edge on. On a screen canvas the world's points are
    /// screen pixels.
    std::optional<Vector2> WorldPointToLocal(Vector2 point);

    /// The nearest rectangle above, or null at the top of an interface.
    RectTransform* GetParentRect() const;

    /// Places this object in its parent's rectangle, then its children in its own: first its size fitter sets its
    /// size and its layout group the children's rectangles, when it has them.
    void LayOut();

protected:
    void Created() override { LayOut(); }

private:
    /// For a layout group or a size fitter, which set the rectangle whatever moved it since the last layout, and
    /// lay it out themselves.
    void Drive(Vector2 min, Vector2 max, Vector2 delta, Vector2 position);

    /// Where the pivot stands in the parent's space when the anchored position is zero.
    Vector2 GetReferencePoint() const;

    Vector2 anchorMin{0.5F};
    Vector2 anchorMax{0.5F};
    Vector2 pivot{0.5F};
    Vector2 sizeDelta{100.0F};
    Vector2 anchoredPosition{0.0F};
    /// The position that the last layout gave the transform, to tell another's move from its own.
    std::optional<Vector2> placed;
};

}  // namespace Engine
