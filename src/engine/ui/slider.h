#pragma once

#include "engine/scene/listener_list.h"
#include "engine/ui/selectable.h"

namespace Engine {

class RectTransform;

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum, shown by a fill that grows from the start and a handle at the value,
/// and set by pressing and dragging along it. A press on the handle keeps the handle where the pointer holds it;
/// a press beside it jumps there.
class Slider final : public Selectable, public DragHandler {
public:
    static void Describe(TypeBuilder<Slider>& type);

    float GetValue() const { return value; }
    /// Clamped to the bounds and, with whole numbers, rounded half to even; raises onValueChanged only when the
    /// value changes.
    void SetValue(float raw);
    void SetValueWithoutNotify(float raw);
    /// 0 at the minimum, 1 at the maximum; 0 when the bounds are equal.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);

    float GetMinValue() const { return minValue; }
    float GetMaxValue() const { return maxValue; }
    /// The value is kept within the new bounds, which may change it and raise onValueChanged.
    void SetMinValue(float bound);
    void SetMaxValue(float bound);
    void SetWholeNumbers(bool whole);

    void OnPointerDown(const PointerEventData& pointer) override;
    bool DragsAtOnce() const override { return true; }
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& pointer) override;
    void OnEndDrag(const PointerEventData&) override {}

    SliderDirection direction = SliderDirection::LeftToRight;
    /// Stretched from the start of its parent's rectangle to the value.
    Ref<RectTransform> fillRect;
    /// Placed at the value along its parent's rectangle, which is the area that presses map onto.
    Ref<RectTransform> handleRect;
    ValueListenerList<float> onValueChanged;

protected:
    void Enabled() override;

private:
    float Constrain(float raw) const;
    void UpdateVisuals();
    /// The rectangle that the pointer's position maps onto.
    RectTransform* GetTrack() const;
    void FollowPointer(Vector2 position);
    int Axis() const;
    bool Reversed() const;

    float minValue = 0.0F;
    float maxValue = 1.0F;
    bool wholeNumbers = false;
    float value = 0.0F;
    /// Where the pointer holds the handle, from the handle's centre along the track, in the track's units.
    float grip = 0.0F;
};

}  // namespace Engine
