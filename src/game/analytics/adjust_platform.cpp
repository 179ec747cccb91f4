/*
 * Translates the game's event names into the attribution SDK's tokens and passes events and ad
 * revenue on to that SDK. Both event overloads resolve the token the same way, so they agree on
 * the mapping.
 */
#include "game/analytics/adjust_platform.h"

#include <array>
#include <utility>

namespace Kestrova::Vortane::Game {

std::string_view EventTokens::FromEventName(std::string_view eventName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> tokens{{
        {"level_start", LevelStarting},
        {"level_finish", LevelFinish},
        {"video_ads_watch", AdWatched},
        {"video_ads_started", AdStarted},
    }};
    for (const auto& [name, token] : tokens) {
        if (name == eventName) {
            return token;
        }
    }
    // The match is exact and case-sensitive. An unmatched name comes back as a view of the
    // caller's own text, so the caller has to copy it before that text goes away, as both
    // overloads do.
    return eventName;
}

void AdjustAnalyticsPlatform::TrackGameEvent(std::string_view eventName) {
    sdk->TrackEvent(Sdk::AdjustEvent(std::string(EventTokens::FromEventName(eventName))));
}

void AdjustAnalyticsPlatform::TrackGameEvent(std::string_view eventName,
                                             const Services::AnalyticsParameters& parameters) {
    Sdk::AdjustEvent event(std::string(EventTokens::FromEventName(eventName)));
    for (const auto& [name, value] : parameters) {
        event.AddCallbackParameter(name, Services::ToText(value));
    }
    sdk->TrackEvent(event);
}

void AdjustAnalyticsPlatform::TrackDetailedBusinessEvent(const Sdk::AdRevenueInfo& revenueInfo) {
    // With parentheses instead of braces this line would declare a function named revenue.
    Sdk::AdjustAdRevenue revenue{std::string(revenueSource)};
    revenue.SetRevenue(revenueInfo.Value, revenueInfo.Currency);
    revenue.network = revenueInfo.Network;
    revenue.adUnit = revenueInfo.AdUnitId;
    revenue.placement = revenueInfo.Placement;
    sdk->TrackAdRevenue(revenue);
}

}  // namespace Kestrova::Vortane::Game
