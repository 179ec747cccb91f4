/*
 * Turns anchors, pivot, size delta and anchored position into a local position on the transform,
 * and answers questions about the resulting rectangle. Sizes are computed on demand up the chain
 * of parents, while LayOut pushes positions down through the children. The setters end in LayOut,
 * so a change reaches the whole subtree at once. `placed` remembers the position last written,
 * which lets LayOut tell a move made directly on the transform from one of its own.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace Engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    anchorMin = value;
    LayOut();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    anchorMax = value;
    LayOut();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
    LayOut();
}

void RectTransform::SetPivot(Vector2 value) {
    pivot = value;
    LayOut();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta = value;
    LayOut();
}

// Lays out first so that a move made on the transform is already counted in the answer.
Vector2 RectTransform::GetAnchoredPosition() {
    LayOut();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Absorbs any pending move of the transform first; otherwise the second layout would add that
    // move to the new value.
    LayOut();
    anchoredPosition = value;
    LayOut();
}

Vector2 RectTransform::GetSize() const {
    const RectTransform* parent = GetParentRect();
    const Vector2 parentSize = parent != nullptr ? parent->GetSize() : Vector2(0.0F);
    // Anchors stretched over a parent 400 wide with a delta of -20 give 380; a negative result
    // becomes 0.
    return glm::max((anchorMax - anchorMin) * parentSize + sizeDelta, Vector2(0.0F));
}

void RectTransform::SetSize(Vector2 size) {
    const RectTransform* parent = GetParentRect();
    const Vector2 parentSize = parent != nullptr ? parent->GetSize() : Vector2(0.0F);
    SetSizeDelta(size - (anchorMax - anchorMin) * parentSize);
}

Rect RectTransform::GetRect() const {
    const Vector2 size = GetSize();
    // The local origin is the pivot: a size of (100, 40) with pivot (0.5, 0) starts at (-50, 0).
    const Vector2 min = -pivot * size;
    return {min.x, min.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    LayOut();
    const Rect rect = GetRect();
    const Transform& transform = GetTransform();
    return {transform.TransformPoint({rect.x, rect.y, 0.0F}),
            transform.TransformPoint({rect.x + rect.width, rect.y, 0.0F}),
            transform.TransformPoint({rect.x + rect.width, rect.y + rect.height, 0.0F}),
            transform.TransformPoint({rect.x, rect.y + rect.height, 0.0F})};
}

bool RectTransform::ContainsWorldPoint(Vector2 point) {
    // Must come before GetRect, as it lays out and a fitter may change the size. Points on the
    // edges count as inside.
    const std::optional<Vector2> local = WorldPointToLocal(point);
    const Rect rect = GetRect();
    return local && local->x >= rect.x && local->x <= rect.x + rect.width && local->y >= rect.y &&
           local->y <= rect.y + rect.height;
}

std::optional<Vector2> RectTransform::WorldPointToLocal(Vector2 point) {
    LayOut();
    // Through the plane of the rectangle along the world's z axis, so that a tilted rectangle is hit where it shows.
    const Transform& transform = GetTransform();
    const Matrix4 toLocal = transform.GetWorldToLocal();
    const Vector3 origin = Vector3(toLocal * Vector4(point, 0.0F, 1.0F));
    const Vector3 along = Vector3(toLocal * Vector4(0.0F, 0.0F, 1.0F, 0.0F));
    // Seen edge on, the plane has no single crossing point, and the division below would blow up.
    if (std::abs(along.z) < 1e-6F) {
        return std::nullopt;
    }
    return Vector2(origin - along * (origin.z / along.z));
}

// Looks at the direct parent only; a parent without a RectTransform makes this rectangle a root.
RectTransform* RectTransform::GetParentRect() const {
    const Object* parent = GetObject().GetParent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::GetReferencePoint() const {
    const RectTransform* parent = GetParentRect();
    if (parent == nullptr) {
        return Vector2(0.0F);
    }
    const Rect parentRect = parent->GetRect();
    const Vector2 parentSize(parentRect.width, parentRect.height);
    // In a parent of 200 by 100 with a centred pivot, anchors at the top left give (-100, -50) +
    // (0, 100) = (-100, 50). Between spread anchors, the pivot picks the point.
    return parentRect.GetMin() + (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize;
}

void RectTransform::Drive(Vector2 min, Vector2 max, Vector2 delta, Vector2 position) {
    anchorMin = min;
    anchorMax = max;
    sizeDelta = delta;
    anchoredPosition = position;
    // Forgets the last position so that the next layout does not take the difference for a move
    // and add it to the driven one. The layout itself is left to the caller.
    placed.reset();
}

void RectTransform::LayOut() {
    // A root canvas places itself on the screen; every other rectangle follows its parent's.
    const Canvas* canvas = GetComponent<Canvas>();
    const bool placesItself = canvas != nullptr && GetParentRect() == nullptr;
    if (!placesItself) {
        if (const auto* fitter = GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->IsEnabled()) {
            fitter->Fit(*this);
        }
        Transform& transform = GetTransform();
        Vector3 local = transform.GetLocalPosition();
        const Vector2 reference = GetReferencePoint();
        if (!placed && transform.IsPlacedByCreator()) {
            // Instantiated at a position: the first layout keeps it, as a move made before it.
            placed = reference + anchoredPosition;
        }
        // Compared with the last written position, not a fresh one, so a parent's resize is not
        // mistaken for a move. If 10 was written and the transform now says 15, the anchored
        // position grows by 5.
        if (placed && Vector2(local) != *placed) {
            anchoredPosition += Vector2(local) - *placed;
        }
        const Vector2 position = reference + anchoredPosition;
        if (Vector2(local) != position) {
            local.x = position.x;
            local.y = position.y;
            transform.SetLocalPosition(local);
        }
        placed = position;
    }
    // Runs after the fitter has settled the size and before the children lay out, since they turn
    // the values driven here into positions.
    if (auto* group = GetComponent<LayoutGroup>(); group != nullptr && group->IsEnabled()) {
        group->Arrange(*this);
    }
    const Object& object = GetObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        if (auto* child = object.GetChild(i).GetComponent<RectTransform>()) {
            child->LayOut();
        }
    }
}

}  // namespace Engine
