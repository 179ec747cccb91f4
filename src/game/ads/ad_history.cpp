/*
 * Remembers when ads were shown and decides from that whether a placement has to wait. The time
 * provider stamps each ad as it is registered, and the history turns the stamps into ages. The
 * capping compares those ages, in seconds, first with the limits of the groups that hold the
 * placement and then with the global limit.
 */
#include "game/ads/ad_history.h"

#include <algorithm>
#include <limits>

#include "engine/async/scheduler.h"
#include "game/ads/ad_config.h"

namespace Kestrova::Vortane::Game {
namespace {

const Engine::Clock& CurrentClock() {
    return Engine::Scheduler::Current().GetClock();
}

double InSeconds(std::chrono::milliseconds span) {
    return std::chrono::duration<double>(span).count();
}

}  // namespace

TimeProvider::TimeProvider() : start(Engine::UtcNow()), startRealTime(CurrentClock().GetRealTime()) {}

Engine::UtcTime TimeProvider::GetCurrentTime() const {
    const std::chrono::duration<double> passed(CurrentClock().GetRealTime() - startRealTime);
    return start + std::chrono::round<std::chrono::milliseconds>(passed);
}

std::chrono::milliseconds AdsInfoProvider::Since(Engine::UtcTime time) const {
    // The minimum time stands for no ad; subtracting it from the current time could overflow, so
    // it is handled first.
    return time == Engine::UtcTime::min() ? never : timeProvider->GetCurrentTime() - time;
}

std::chrono::milliseconds AdsInfoProvider::TimeSinceLastAdWatched() const {
    return Since(LastAdWatchTime());
}

std::chrono::milliseconds AdsInfoProvider::TimeSinceLastAdWatched(std::string_view placement) const {
    return Since(LastAdWatchTime(placement));
}

void AdsInfoProvider::RegisterAdWatch(std::string placement, Sdk::AdWatchResult result) {
    history.push_front({std::move(placement), timeProvider->GetCurrentTime(), result});
    // The 33rd ad pushes out the oldest. A placement whose last entry is gone counts as not shown.
    if (history.size() > maxEntries) {
        history.pop_back();
    }
}

Engine::UtcTime AdsInfoProvider::LastAdWatchTime() const {
    return history.empty() ? Engine::UtcTime::min() : history.front().WatchTime;
}

Engine::UtcTime AdsInfoProvider::LastAdWatchTime(std::string_view placement) const {
    // The newest entry is at the front, so the first match is the placement's latest ad.
    const auto found = std::ranges::find(history, placement, &AdInfo::Placement);
    return found == history.end() ? Engine::UtcTime::min() : found->WatchTime;
}

bool AdCapping::IsCapped(std::string_view placement) {
    const GeneralInterstitialConfig& general = config->General;
    for (const PlacementsCappingSetup& setup : general.SpecificCappings) {
        if (std::ranges::find(setup.PlacementsGroup, placement) == setup.PlacementsGroup.end()) {
            continue;
        }
        double smallest = std::numeric_limits<double>::infinity();
        for (const std::string& member : setup.PlacementsGroup) {
            // The group's most recent ad decides: with ages of 100 and 30 seconds and a limit of
            // 60, 30 is below 60 and the placement is capped.
            smallest = std::min(smallest, InSeconds(adsInfo->TimeSinceLastAdWatched(member)));
        }
        if (smallest < setup.TimeCapping) {
            return true;
        }
    }
    // An age equal to the limit no longer caps. Without an ad the age is huge, so ordinary limits
    // do not apply.
    return InSeconds(adsInfo->TimeSinceLastAdWatched()) < general.GlobalTimeCapping;
}

}  // namespace Kestrova::Vortane::Game
