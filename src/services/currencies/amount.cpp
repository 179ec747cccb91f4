#include "services/currencies/amount.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

namespace Kestrova::Vortane::Services {

int Amount::CompareTo(Amount other) const {
    const bool nan = std::isnan(value);
    const bool otherNan = std::isnan(other.value);
    if (nan || otherNan) {
        return nan == otherNan ? 0 : (nan ? -1 : 1);
    }
    return value < other.value ? -1 : (value > other.value ? 1 : 0);
}

std::string Amount::ToString() const {
    double v = value;
    if (!(v >= 1000.0)) {
        if (std::isnan(v)) {
            return "0";
        }
        constexpr double lowest = std::numeric_limits<std::int32_t>::min();
        constexpr double highest = std::numeric_limits<std::int32_t>::max();
        return fmt::format("{}", static_cast<std::int32_t>(std::trunc(std::clamp(v, lowest, highest))));
    }
    // The test uses the rounded value, so that 999 999 becomes 1.00M rather than 1000.00k. The default rounding
    // mode rounds halves to the even neighbour.
    std::size_t n = 0;
    while (std::nearbyint(v) >= 1000.0 && n < Postfixes.size()) {
        ++n;
        v /= 1000.0;
    }
    if (n == Postfixes.size()) {
        return "Infinity";
    }
    return fmt::format("{:.2f}{}", std::nearbyint(v * 100.0) / 100.0, Postfixes[n]);
}

}  // namespace Kestrova::Vortane::Services
