#pragma once

#include <cstdint>

namespace Kestrova::Vortane::Sdk {

/// How showing an ad ended.
enum class AdWatchResult : std::int32_t {
    Watched = 0,
    Closed = 1,
    NotAvailable = 2,
    Disabled = 3,
    NotTimeForAd = 4,
    OnCooldown = 5,
    Clicked = 6,
};

/// True for an ad that ran to its end or was clicked: the results that earn a reward.
constexpr bool IsWatched(AdWatchResult result) {
    return result == AdWatchResult::Watched || result == AdWatchResult::Clicked;
}

}  // namespace Kestrova::Vortane::Sdk
