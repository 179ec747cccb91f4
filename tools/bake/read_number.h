#pragma once

#include <optional>

#include "engine/core/data.h"

namespace Kestrova::Bake {

/// A number of a description within limits, failing on its node otherwise. Without a fallback the field is required.
float ReadNumber(const Engine::DataNode& node, float min, float max, std::optional<float> fallback = {});

}  // namespace Kestrova::Bake
