#pragma once

#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

/// Two numbers of one range, as data: `{"x": 0.3, "y": 1}`.
struct FloatRange {
    static void Describe(Engine::TypeBuilder<FloatRange>& type) {
        type.Field("x", &FloatRange::x).Field("y", &FloatRange::y);
    }

    /// x at 0 and y at 1, linearly, for any t.
    float Lerp(float t) const { return x + (y - x) * t; }

    float x = 0.0F;
    float y = 0.0F;
};

}  // namespace Kestrova::Vortane::Game
