#pragma once

namespace Kestrova::Vortane::Framework {

/// Marks a designer's float field for the settings editor as a slider from `min` to `max`:
/// `type.Field("spread", &Spawner::spread).Mark(MinMaxSliderAttribute(0, 1))`. It has no effect at run time.
struct MinMaxSliderAttribute {
    MinMaxSliderAttribute(float minimum, float maximum) : min(minimum), max(maximum) {}

    float min;
    float max;
};

/// Marks a method for the settings editor as a button that calls it:
/// `type.Method("Reset", &Spawner::Reset).Mark(EditorButtonAttribute())`. It has no effect at run time.
struct EditorButtonAttribute {};

/// Marks a designer's field for the settings editor as shown but not editable:
/// `type.Field("count", &Spawner::count).Mark(ReadOnlyAttribute())`. It has no effect at run time.
struct ReadOnlyAttribute {};

}  // namespace Kestrova::Vortane::Framework
