/*
 * Reads one number and holds it to inclusive limits.
 */
#include "bake/read_number.h"

namespace Kestrova::Bake {

float ReadNumber(const Engine::DataNode& node, float min, float max, std::optional<float> fallback) {
    // The fallback skips the limits, so it may lie outside them.
    if (fallback && node.GetJson().IsNull()) {
        return *fallback;
    }
    const auto value = node.As<float>();
    if (value < min || value > max) {
        node.Fail("Expected a number from {0} to {1}, but found {2}.", min, max, value);
    }
    return value;
}

}  // namespace Kestrova::Bake
