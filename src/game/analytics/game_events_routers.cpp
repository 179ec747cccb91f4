/*
 * Turns gameplay signals, ad revenue and frame times into analytics events. Each router attaches
 * its handlers in Subscribe and detaches them in Unsubscribe, and reads details such as the level
 * number when a signal arrives rather than when it subscribes. Frame times take a longer path:
 * FPSCounter fills a buffer, Analyze reduces it to an FPSAnalyzed signal, and
 * PerformanceEventsRouter sends that on.
 */
#include "game/analytics/game_events_routers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>

#include "engine/async/scheduler.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "game/ads/ad_signals.h"
#include "game/ads/advertiser.h"
#include "game/analytics/adjust_platform.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/crafting_signals.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game/common/level_state.h"
#include "game/common/point.h"

namespace Kestrova::Vortane::Game {

// Both a missing weapon and one with an empty id are reported as "None", so the parameter is never
// blank.
std::string GameEventsRouter::WeaponText() const {
    const std::optional<CraftedWeapon>& weapon = craftedWeaponProvider->LastCraftedWeapon();
    return weapon && !weapon->Id.empty() ? weapon->Id : std::string("None");
}

void GameEventsRouter::Subscribe() {
    signalBus->Subscribe<LevelStarted>(this, &GameEventsRouter::OnLevelStarted);
    signalBus->Subscribe<LevelEnded>(this, &GameEventsRouter::OnLevelEnded);
    // The handlers capture this, so they must be gone before the router is. Passing this as the
    // subscriber too is what lets UnsubscribeAll(this) find them.
    signalBus->Subscribe<InterstitialAdWatched>(
        this, [this](const InterstitialAdWatched& signal) { SendAd("ShowAdInt", signal.placement, signal.result); });
    signalBus->Subscribe<RewardedAdWatched>(
        this, [this](const RewardedAdWatched& signal) { SendAd("ShowAdRewarded", signal.placement, signal.result); });
    signalBus->Subscribe<OnRewardedAdSkipLevelWatched>(
        this, [this] { TrackGameEvent("LevelSkipped", {{"level", levelProvider->GetCurrentLevelNumber()}}); });
    signalBus->Subscribe<ActionUsed>(
        this, [this](const ActionUsed& signal) { TrackGameEvent("ActionUsed", {{"actionId", signal.ActionId}}); });
}

void GameEventsRouter::Unsubscribe() {
    signalBus->UnsubscribeAll(this);
}

void GameEventsRouter::OnLevelStarted() {
    const Level& level = levelProvider->GetCurrentLevel();
    TrackGameEvent("LevelStarted", {{"level", levelProvider->GetCurrentLevelNumber()},
                                    {"attempt", attemptProvider->GetCurrentAttempt()},
                                    {"weapon", WeaponText()},
                                    {"levelID", level.Config != nullptr ? level.Config->LevelId : std::string()}});
}

void GameEventsRouter::OnLevelEnded() {
    const CompletionData& record = levelProvider->GetCurrentLevel().CompletionData;
    // The cast comes before the division so that the fraction survives: a count of 2500 becomes
    // 2.5, not 2.
    const double playTime = static_cast<double>(record.GetDuration().count()) / 1000.0;
    TrackGameEvent("LevelEnded",
                   {{"level", levelProvider->GetCurrentLevelNumber()},
                    {"attempt", attemptProvider->GetCurrentAttempt()},
                    {"failPointNumber", record.IsLevelCompleted ? -1 : currentPointProvider->CurrentPointId()},
                    {"playTime", playTime},
                    {"weapon", WeaponText()},
                    {"type", std::string(record.IsLevelCompleted ? "Completed" : "Failed")}});
}

// Shared by both ad handlers, so the two events differ only in name. The result travels as the
// enumerator's name, which means renaming an AdWatchResult value changes the reported data.
void GameEventsRouter::SendAd(std::string_view eventName, const std::string& placement, Sdk::AdWatchResult result) {
    TrackGameEvent(eventName, {{"level", levelProvider->GetCurrentLevelNumber()},
                               {"result", std::string(Engine::EnumName(result))},
                               {"placement", placement}});
}

void CraftSceneEventsRouter::Subscribe() {
    signalBus->Subscribe<CraftSceneLoaded>(
        this, [this] { TrackGameEvent("craft_scene_loaded", {{"level", levelProvider->GetCurrentLevelNumber()}}); });
    signalBus->Subscribe<CraftCrystalSelected>(this, [this](const CraftCrystalSelected& signal) {
        // The index becomes part of the event name while the crystal's id is a parameter: index 2
        // sends "craft_crystal_selected_2".
        TrackGameEvent(Engine::Format("craft_crystal_selected_{0}", signal.Index), {{"crystal_id", signal.Id}});
    });
    signalBus->Subscribe<CraftCrystalDeselected>(this, [this](const CraftCrystalDeselected& signal) {
        TrackGameEvent(Engine::Format("craft_crystal_deselected_{0}", signal.Index), {{"crystal_id", signal.Id}});
    });
    signalBus->Subscribe<CraftSceneUserTap>(this, [this](const CraftSceneUserTap& signal) {
        // The size is read at each tap, so the resolution sent matches the screen at that moment
        // even if it has changed since subscribing.
        const Engine::ScreenSize screen = Engine::Application::Current().GetScreenSize();
        TrackGameEvent("craft_scene_user_tap", {{"x_pos_norm", signal.NormalizedPosition.x},
                                                {"y_pos_norm", signal.NormalizedPosition.y},
                                                {"x_res", screen.width},
                                                {"y_res", screen.height}});
    });
}

void CraftSceneEventsRouter::Unsubscribe() {
    signalBus->UnsubscribeAll(this);
}

void BusinessEventsRouter::Subscribe() {
    // Revenue comes from the advertiser's own event rather than the signal bus, so UnsubscribeAll
    // would not detach it. Unsubscribe has to remove this same pair of object and method.
    advertiser->RevenueReceived.Add(this, &BusinessEventsRouter::OnRevenue);
}

void BusinessEventsRouter::Unsubscribe() {
    advertiser->RevenueReceived.Remove(this, &BusinessEventsRouter::OnRevenue);
}

void BusinessEventsRouter::OnRevenue(const Sdk::AdRevenueInfo& info) {
    // A negative value stops both the "purchase" event and the platform report below; a value of
    // zero still goes through both.
    if (info.Value < 0.0) {
        Engine::Log::Warning("BusinessEventsRouter: filtered AdRevenueInfo with negative value.");
        return;
    }
    TrackGameEvent("purchase", {{"adUnitIdentifier", info.AdUnitId},
                                {"currency", info.Currency},
                                {"networkName", info.Source},
                                {"value", info.Value},
                                {"location", info.Country},
                                {"ad_provider", info.Network},
                                {"ad_unit_name", info.Placement},
                                {"ad_source", info.Source},
                                {"ad_format", std::string(Sdk::ToShortName(info.AdFormat))},
                                {"creative_name", info.CreativeId}});
    // The report goes straight to the platform, past the facade that guards the others: a failing SDK must not
    // break off the ad whose callback this is.
    try {
        adjust->TrackDetailedBusinessEvent(info);
    } catch (const std::exception& exception) {
        // The failure is logged and goes no further. By now the "purchase" event has already been
        // handed over, so it does not depend on this report succeeding.
        Engine::Log::Exception(exception);
    }
}

void PerformanceEventsRouter::Subscribe() {
    signalBus->Subscribe<FPSAnalyzed>(this, [this](const FPSAnalyzed& signal) {
        // Frame statistics are addressed to the "firebase" tag alone, unlike the other routers'
        // events, which go through TrackGameEvent.
        analytics->TrackGameEventWithTag("firebase", "FPS",
                                         {{"avgFrameLength", signal.AvgFrameLenght},
                                          {"maxFrameLenght", signal.MaxFrameLenght},
                                          {"medFrameLenght", signal.MedianFrameLenght},
                                          {"percentile_80", signal.PercentileFrameLenght80},
                                          {"percentile_95", signal.PercentileFrameLenght95}});
    });
}

void PerformanceEventsRouter::Unsubscribe() {
    signalBus->UnsubscribeAll(this);
}

// Sorts the caller's buffer in place, so the order in which frames arrived is lost. The buffer
// must not be empty: the average divides by its size, and back() and size() - 1 need at least one
// element. Results are the inputs times 1000, so 0.016 becomes 16.
FPSAnalyzed FPSCounter::Analyze(std::vector<float>& frames) {
    std::ranges::sort(frames);
    const float count = static_cast<float>(frames.size());
    // Picks the frame at a given share of the sorted list. With 11 frames, 0.8 gives 8.8 and so
    // index 9, and 0.95 gives 10.45 and so index 10, the last. With 50 frames, 0.95 gives 47.5,
    // which rounds to the even 48.
    const auto at = [&frames, count](float share) {
        // Single precision, halves to the even neighbour, as the frame statistics have always been taken.
        const auto index = static_cast<std::size_t>(std::nearbyint(count * share));
        // Rounding up can reach the size itself in a short list: 10 frames at 0.95 give index 10,
        // which is pulled back to 9.
        return frames[std::min(index, frames.size() - 1)] * 1000.0F;
    };
    const float sum = std::accumulate(frames.begin(), frames.end(), 0.0F);
    // The maximum and the median rely on the sort above. With an even number of frames the median
    // is the upper of the two middle ones, index 6 of 12, not their mean.
    return {.AvgFrameLenght = sum / count * 1000.0F,
            .MaxFrameLenght = frames.back() * 1000.0F,
            .MedianFrameLenght = frames[frames.size() / 2] * 1000.0F,
            .PercentileFrameLenght80 = at(0.8F),
            .PercentileFrameLenght95 = at(0.95F)};
}

void FPSCounter::Created() {
    InjectableView::Created();
    // The buffer's size decides how many frames make up one report. Anything below 11, including
    // zero or a negative count, is raised to 11, so Analyze never receives an empty buffer. This
    // has to run before the first Update, which writes by index without checking the bounds.
    framesLenghtData.assign(static_cast<std::size_t>(std::max(framesCount, 11)), 0.0F);
}

void FPSCounter::Update() {
    // Real time is measured here, not scaled game time. The index moves on with the write, so once
    // it equals the size the buffer is full.
    framesLenghtData[currentFrame++] = Engine::Scheduler::Current().GetClock().GetRealDeltaTime();
    if (currentFrame < framesLenghtData.size()) {
        return;
    }
    // Analyze reads and reorders the live buffer, so the signal has to be built before the buffer
    // is cleared.
    signalBus->Fire(Analyze(framesLenghtData));
    std::ranges::fill(framesLenghtData, 0.0F);
    // Without this reset the next Update would write past the end of the buffer.
    currentFrame = 0;
}

}  // namespace Kestrova::Vortane::Game
