#pragma once

#include "engine/scene/component.h"
#include "engine/scene/listener_list.h"
#include "engine/ui/interface_input.h"

namespace Engine {

class RectTransform;

enum class ScrollMovement : std::uint8_t {
    /// The content goes wherever it is dragged.
    Unrestricted,
    /// The content may be pulled past its edges, less and less the further it goes, and springs back.
    Elastic,
    /// The content stops at its edges.
    Clamped,
};

/// Shows a part of a larger content through a viewport and scrolls it with the pointer: the content follows a
/// drag, glides on with the speed it had when let go and slows down, and on an elastic rect springs back to its
/// edges. A drag that begins over a button in the content scrolls, and the button gets no click. The content is a
/// child of the viewport. Time is the real clock's, so that it scrolls while the game is paused.
class ScrollRect final : public Component, public DragHandler {
public:
    static void Describe(TypeBuilder<ScrollRect>& type);

    /// 0 with the left or bottom edge of the content at the viewport's, 1 with the right or top edge; 0 along
    /// an axis where the content is no larger than the viewport.
    Vector2 GetNormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float GetVerticalNormalizedPosition() { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);
    /// Units a second, in the viewport's space.
    Vector2 GetVelocity() const { return velocity; }

    void OnDragPressed(const PointerEventData& pointer) override;
    void OnBeginDrag(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;
    void OnEndDrag(const PointerEventData& pointer) override;

    Ref<RectTransform> content;
    /// None for the scroll rect's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    /// Seconds, roughly, that an elastic content takes to spring back.
    float elasticity = 0.1F;
    bool inertia = true;
    /// The part of its speed that a gliding content keeps after a second.
    float decelerationRate = 0.135F;
    /// With the normalised position, whenever the content has moved since the last frame.
    ValueListenerList<Vector2> onValueChanged;

protected:
    void LateUpdate() override;
    void Disabled() override;

private:
    struct Bounds {
        Vector2 min{0.0F};
        Vector2 max{0.0F};
    };

    RectTransform* GetViewport() const;
    Bounds GetViewBounds() const;
    /// The content's rectangle in the viewport's space, moved by `delta`, and grown around its pivot to the
    /// viewport's size where it is smaller.
    Bounds GetContentBounds(Vector2 delta) const;
    /// The move that would bring the content, moved by `delta`, back within its edges.
    Vector2 GetOffset(Vector2 delta) const;
    std::optional<Vector2> ToViewport(Vector2 screenPoint) const;
    void SetContentPosition(Vector2 position);

    Vector2 velocity{0.0F};
    bool dragging = false;
    Vector2 pointerStart{0.0F};
    Vector2 contentStart{0.0F};
    std::optional<Vector2> previousPosition;
};

}  // namespace Engine
