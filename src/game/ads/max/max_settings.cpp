/*
 * Checks the current platform's settings and collects one message per problem, without stopping at
 * the first. ApplovinMaxAdsInstaller::FindModuleErrors recognises the messages by the phrases "ad
 * unit id is missing" and "identical", so both must survive a rewording.
 */
#include "game/ads/max/max_settings.h"

#include <array>
#include <utility>

namespace Kestrova::Vortane::Game {

bool AppLovinMaxSettings::Validate(std::vector<std::string>& errors) const {
    errors.clear();
    if (SdkKey.empty()) {
        errors.emplace_back("AppLovin Max configuration parameters is missing. No sdk key is provided");
    }
    const PlatformAdUnitIds& ids = CurrentPlatformAdUnitIds();
    const std::array<std::pair<std::string_view, const std::string*>, 3> units{
        {{"interstitial", &ids.Interstitial}, {"reward", &ids.Rewarded}, {"banner", &ids.Banner}}};
    for (const auto& [name, id] : units) {
        if (id->empty()) {
            errors.push_back("AppLovin Max " + std::string(name) + " ad unit id is missing. " + std::string(name) +
                             " will not work properly");
        }
    }
    // Two empty ids do not count as identical, since each is already reported as missing. However
    // many pairs match, a single message is added.
    const auto same = [](const std::string& a, const std::string& b) { return !a.empty() && a == b; };
    if (same(ids.Interstitial, ids.Rewarded) || same(ids.Interstitial, ids.Banner) || same(ids.Rewarded, ids.Banner)) {
        errors.emplace_back("Some AppLovin Max ids are identical. Some ad formats may not work properly");
    }
    return errors.empty();
}

}  // namespace Kestrova::Vortane::Game
