#pragma once

#include "engine/core/math.h"

namespace Kestrova::Vortane::Game {

/// A model that tells the box it fills in the world, for effects and previews that place things on it.
class IBoundedModel {
public:
    virtual ~IBoundedModel() = default;

    /// Axis-aligned, in world space, as the model stands now.
    virtual Engine::Bounds GetBounds() const = 0;
};

}  // namespace Kestrova::Vortane::Game
