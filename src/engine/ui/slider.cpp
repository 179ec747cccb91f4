/*
 * Keeps a value within its bounds, shows it by moving the anchors of a fill and a handle, and
 * turns pointer positions along a track into values. Presses and drags run through FollowPointer
 * and SetNormalizedValue into SetValue, so they are constrained and reported like a value set by
 * code. The press comes first, as it sets the grip that the drag then uses.
 */
#include "engine/ui/slider.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<Selectable>()
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Constrain(float raw) const {
    // The bounds may be given in reverse, while std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float constrained = std::clamp(raw, low, high);
    if (wholeNumbers) {
        constrained = std::nearbyint(constrained);
    }
    return constrained;
}

void Slider::SetValue(float raw) {
    const float constrained = Constrain(raw);
    if (constrained != value) {
        value = constrained;
        // The visuals are up to date before the listeners hear of the value.
        UpdateVisuals();
        onValueChanged.Invoke(value);
    } else {
        // The same value may still have to be drawn elsewhere: 5 stands at 0.5 with a maximum of
        // 10 and at 0.25 after the maximum becomes 20.
        UpdateVisuals();
    }
}

void Slider::SetValueWithoutNotify(float raw) {
    value = Constrain(raw);
    UpdateVisuals();
}

float Slider::GetNormalizedValue() const {
    if (minValue == maxValue) {
        return 0.0F;
    }
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0F, 1.0F);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0F, 1.0F));
}

void Slider::SetMinValue(float bound) {
    minValue = bound;
    SetValue(value);
}

void Slider::SetMaxValue(float bound) {
    maxValue = bound;
    SetValue(value);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    SetValue(value);
}

void Slider::Enabled() {
    Selectable::Enabled();
    // Brings a value set through the described fields within its bounds, without telling the
    // listeners.
    value = Constrain(value);
    UpdateVisuals();
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    // The anchor fraction from the left or bottom. From right to left, a normalised value of 0.3
    // gives 0.7: the handle stands there and the fill spans 0.7 to 1.
    const float shown = Reversed() ? 1.0F - GetNormalizedValue() : GetNormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min = fill->GetAnchorMin();
        Vector2 max = fill->GetAnchorMax();
        min[axis] = Reversed() ? shown : 0.0F;
        max[axis] = Reversed() ? 1.0F : shown;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = handle->GetAnchorMin();
        Vector2 max = handle->GetAnchorMax();
        min[axis] = shown;
        max[axis] = shown;
        handle->SetAnchors(min, max);
    }
}

RectTransform* Slider::GetTrack() const {
    // The handle's parent comes first and the fill's second; a slider with neither maps the
    // pointer onto its own rectangle.
    for (const Ref<RectTransform>& part : {handleRect, fillRect}) {
        if (RectTransform* rect = part.Get()) {
            if (RectTransform* parent = rect->GetParentRect()) {
                return parent;
            }
        }
    }
    return GetComponent<RectTransform>();
}

void Slider::OnPointerDown(const PointerEventData& pointer) {
    Selectable::OnPointerDown(pointer);
    if (!IsInteractable()) {
        return;
    }
    // Clears the last press's grip, so that a press beside the handle brings the handle right
    // under the pointer.
    grip = 0.0F;
    RectTransform* handle = handleRect.Get();
    RectTransform* track = GetTrack();
    if (handle != nullptr && track != nullptr && handle->GetObject().IsActive() &&
        handle->ContainsWorldPoint(pointer.position)) {
        const auto corners = handle->GetWorldCorners();
        // Opposite corners give the middle of the handle wherever its pivot is.
        const std::optional<Vector2> centre = track->WorldPointToLocal(Vector2(corners[0] + corners[2]) / 2.0F);
        const std::optional<Vector2> held = track->WorldPointToLocal(pointer.position);
        if (centre && held) {
            // With the centre at 50 and the pointer at 47 the grip is 3. FollowPointer adds it
            // back and arrives at 50, so that the press alone does not move the handle.
            grip = (*centre)[Axis()] - (*held)[Axis()];
        }
    }
    FollowPointer(pointer.position);
}

void Slider::OnDrag(const PointerEventData& pointer) {
    if (IsInteractable()) {
        FollowPointer(pointer.position);
    }
}

void Slider::FollowPointer(Vector2 position) {
    RectTransform* track = GetTrack();
    if (track == nullptr) {
        return;
    }
    const std::optional<Vector2> local = track->WorldPointToLocal(position);
    const Rect rect = track->GetRect();
    const int axis = Axis();
    const float length = axis == 0 ? rect.width : rect.height;
    if (!local || length <= 0.0F) {
        return;
    }
    // The track's own space has its origin at the pivot, so the start is -100 for a track 200 long
    // with a central pivot; a pointer at 0 is then halfway along.
    const float start = axis == 0 ? rect.x : rect.y;
    const float along = std::clamp(((*local)[axis] + grip - start) / length, 0.0F, 1.0F);
    SetNormalizedValue(Reversed() ? 1.0F - along : along);
}

}  // namespace Engine
