/*
 * Moves a content rectangle under a viewport by writing its anchored position, from drags, from
 * the glide and spring in the late update, and from normalised positions set by code. Edges are
 * compared in the viewport's space: GetOffset measures how far the content has left them, and both
 * the drag and the late update correct their moves by it. A drag is worked out from the start that
 * OnBeginDrag recorded, while LateUpdate takes the speed from how far the content really moved and
 * then tells the listeners.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/async/scheduler.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

/// How far a content pulled `overStretch` past its edge shows: less and less, never the viewport's whole size.
float RubberDelta(float overStretch, float viewSize) {
    // The formula below divides by the viewport's size.
    if (viewSize <= 0.0F) {
        return 0.0F;
    }
    // In a viewport of 100, a pull of 100 shows as about 35 and a pull of 1000 as about 85; the
    // sign follows the pull.
    return (1.0F - 1.0F / (std::abs(overStretch) * 0.55F / viewSize + 1.0F)) * viewSize *
           (overStretch < 0.0F ? -1.0F : 1.0F);
}

/// A critically damped spring toward `target`, which arrives in about `smoothTime` and never overshoots.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // The floor on the time keeps an elasticity of zero from dividing by zero.
    const float omega = 2.0F / std::max(1e-4F, smoothTime);
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for a long frame too, so that the spring does
    // not blow up.
    const float decay = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
    const float change = current - target;
    const float pull = (speed + omega * change) * deltaTime;
    speed = (speed - omega * pull) * decay;
    float result = target + (change + pull) * decay;
    // True when the result has reached or passed the target, seen from the side it started on; it
    // then stops there with no speed left to carry it back.
    if ((target - current > 0.0F) == (result > target)) {
        result = target;
        speed = 0.0F;
    }
    return result;
}

}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::GetViewport() const {
    RectTransform* view = viewport.Get();
    return view != nullptr ? view : GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::GetViewBounds() const {
    const RectTransform* view = GetViewport();
    if (view == nullptr) {
        return {};
    }
    const Rect rect = view->GetRect();
    return {rect.GetMin(), rect.GetMax()};
}

ScrollRect::Bounds ScrollRect::GetContentBounds(Vector2 delta) const {
    RectTransform* viewRect = GetViewport();
    RectTransform* moved = content.Get();
    if (viewRect == nullptr || moved == nullptr) {
        return GetViewBounds();
    }
    const Matrix4 toView = viewRect->GetTransform().GetWorldToLocal();
    // Starts inside out, so that the first corner replaces both ends.
    Bounds bounds{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
    // All four corners are taken because a content turned against the viewport has its extremes at
    // any of them.
    for (const Vector3& corner : moved->GetWorldCorners()) {
        const Vector2 local(toView * Vector4(corner, 1.0F));
        bounds.min = glm::min(bounds.min, local + delta);
        bounds.max = glm::max(bounds.max, local + delta);
    }
    const Bounds view = GetViewBounds();
    const Vector2 excess = (view.max - view.min) - (bounds.max - bounds.min);
    const Vector2 pivot = moved->GetPivot();
    for (const int axis : {0, 1}) {
        // A content 60 high with its pivot at the top, in a viewport 100 high, grows by 40
        // downwards. GetOffset then holds its top at the viewport's top instead of letting it
        // drift in the spare room.
        if (excess[axis] > 0.0F) {
            bounds.min[axis] -= excess[axis] * pivot[axis];
            bounds.max[axis] += excess[axis] * (1.0F - pivot[axis]);
        }
    }
    return bounds;
}

Vector2 ScrollRect::GetOffset(Vector2 delta) const {
    Vector2 offset(0.0F);
    if (movementType == ScrollMovement::Unrestricted) {
        return offset;
    }
    const Bounds view = GetViewBounds();
    const Bounds bounds = GetContentBounds(delta);
    for (const int axis : {0, 1}) {
        if (!(axis == 0 ? horizontal : vertical)) {
            continue;
        }
        // With the viewport from 0 to 100 and the content from 10 to 210, the gap is at the low
        // edge and the offset is -10. The grown content is at least as large as the viewport, so a
        // gap opens at one end at a time.
        if (bounds.min[axis] > view.min[axis]) {
            offset[axis] = view.min[axis] - bounds.min[axis];
        } else if (bounds.max[axis] < view.max[axis]) {
            offset[axis] = view.max[axis] - bounds.max[axis];
        }
    }
    return offset;
}

std::optional<Vector2> ScrollRect::ToViewport(Vector2 screenPoint) const {
    RectTransform* view = GetViewport();
    return view != nullptr ? view->WorldPointToLocal(screenPoint) : std::nullopt;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    // An axis that does not scroll keeps the position it has, whatever the caller worked out for
    // it.
    Vector2 kept = moved->GetAnchoredPosition();
    if (horizontal) {
        kept.x = position.x;
    }
    if (vertical) {
        kept.y = position.y;
    }
    if (kept != moved->GetAnchoredPosition()) {
        moved->SetAnchoredPosition(kept);
    }
}

Vector2 ScrollRect::GetNormalizedPosition() {
    const Bounds view = GetViewBounds();
    const Bounds bounds = GetContentBounds(Vector2(0.0F));
    Vector2 normalized(0.0F);
    for (const int axis : {0, 1}) {
        // A content of 300 in a viewport of 100 leaves a room of 200; with its low edge 50 below
        // the viewport's, the position is 0.25.
        const float room = (bounds.max[axis] - bounds.min[axis]) - (view.max[axis] - view.min[axis]);
        if (room > 1e-4F) {
            normalized[axis] = (view.min[axis] - bounds.min[axis]) / room;
        } else {
            normalized[axis] = view.min[axis] > bounds.min[axis] ? 1.0F : 0.0F;
        }
    }
    return normalized;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    const Bounds view = GetViewBounds();
    const Bounds bounds = GetContentBounds(Vector2(0.0F));
    Vector2 target = moved->GetAnchoredPosition();
    for (const int axis : {0, 1}) {
        const float room = (bounds.max[axis] - bounds.min[axis]) - (view.max[axis] - view.min[axis]);
        // The reverse of GetNormalizedPosition: 0.25 of a room of 200 puts the content's low edge
        // 50 below the viewport's. The difference from the present edge can be added to the
        // anchored position because the content is the viewport's child and so moves in its space.
        const float wantedMin = view.min[axis] - position[axis] * room;
        target[axis] += wantedMin - bounds.min[axis];
    }
    SetContentPosition(target);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition({GetNormalizedPosition().x, position});
}

void ScrollRect::OnDragPressed(const PointerEventData&) {
    // Stops a glide as soon as the content is pressed, without waiting for a drag.
    velocity = Vector2(0.0F);
}

void ScrollRect::OnBeginDrag(const PointerEventData& pointer) {
    // Measured from the press and not from where the drag was recognised, so that the way in
    // between counts too.
    const std::optional<Vector2> local = ToViewport(pointer.pressPosition);
    if (!local || content.Get() == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    dragging = true;
    pointerStart = *local;
    contentStart = content->GetAnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& pointer) {
    const std::optional<Vector2> local = ToViewport(pointer.position);
    if (!dragging || !local || content.Get() == nullptr) {
        return;
    }
    const Vector2 current = content->GetAnchoredPosition();
    // Worked out from the start of the drag each time, so that the correction made for one event
    // does not build up in the next.
    Vector2 position = contentStart + (*local - pointerStart);
    // GetOffset measures from where the content stands now, so it takes the move still to be made
    // and not the position itself.
    const Vector2 offset = GetOffset(position - current);
    position += offset;
    if (movementType == ScrollMovement::Elastic) {
        const Bounds view = GetViewBounds();
        for (const int axis : {0, 1}) {
            if (offset[axis] != 0.0F) {
                // The offset has put the content back on its edge, and this lets part of the pull
                // show again. Pulled 100 too far in a viewport of 100, the offset is -100 and the
                // rubber delta about -35, which leaves it 35 past the edge.
                position[axis] -= RubberDelta(offset[axis], view.max[axis] - view.min[axis]);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging = false;
}

void ScrollRect::Disabled() {
    dragging = false;
    velocity = Vector2(0.0F);
    // Without this, the first update after enabling again would take a move made meanwhile for
    // scrolling and report it.
    previousPosition.reset();
}

void ScrollRect::LateUpdate() {
    RectTransform* moved = content.Get();
    const float deltaTime = Scheduler::Current().GetClock().GetRealDeltaTime();
    // A frame without time has no speed, which is a division by it further down.
    if (moved == nullptr || deltaTime <= 0.0F) {
        return;
    }
    const Vector2 offset = GetOffset(Vector2(0.0F));
    if (!dragging && (offset != Vector2(0.0F) || velocity != Vector2(0.0F))) {
        Vector2 position = moved->GetAnchoredPosition();
        for (const int axis : {0, 1}) {
            if (movementType == ScrollMovement::Elastic && offset[axis] != 0.0F) {
                // The spring starts from the glide's speed, so a content that runs past its edge
                // slows and turns without a jerk.
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], velocity[axis], elasticity, deltaTime);
                if (std::abs(velocity[axis]) < 1.0F) {
                    velocity[axis] = 0.0F;
                }
            } else if (inertia) {
                // A power of the time makes the slowing independent of the frame rate: at 0.135 a
                // speed of 1000 is 135 after one second, in however many steps.
                velocity[axis] *= std::pow(decelerationRate, deltaTime);
                if (std::abs(velocity[axis]) < 1.0F) {
                    velocity[axis] = 0.0F;
                }
                position[axis] += velocity[axis] * deltaTime;
            } else {
                velocity[axis] = 0.0F;
            }
        }
        if (movementType == ScrollMovement::Clamped) {
            // Tests the position about to be set, so the content is not placed beyond its edge
            // even for one frame.
            position += GetOffset(position - moved->GetAnchoredPosition());
        }
        SetContentPosition(position);
    }
    const Vector2 now = moved->GetAnchoredPosition();
    if (dragging && inertia && previousPosition) {
        const Vector2 speed = (now - *previousPosition) / deltaTime;
        // A frame of 0.02 seconds takes a fifth of the new speed, and one of 0.1 or more takes all
        // of it. This evens out jerky pointer moves, and a pointer held still before release lets
        // the speed die away.
        velocity = glm::mix(velocity, speed, std::min(1.0F, deltaTime * 10.0F));
    }
    // Compares positions instead of watching the drag, so a move by other code is reported as
    // well.
    if (previousPosition && now != *previousPosition) {
        onValueChanged.Invoke(GetNormalizedPosition());
    }
    // Keeps the position read before the listeners ran, so that a move made by one of them is seen
    // in the next update.
    previousPosition = now;
}

}  // namespace Engine
