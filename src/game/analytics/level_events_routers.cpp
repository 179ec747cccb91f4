/*
 * Turns level and ad signals into analytics events that share parameter blocks, keeps a store of
 * named events for the save, and stamps the current level's completion record. Subscribe hooks up
 * the handlers, which read the level at the moment their signal fires. A stored flag bridges two
 * sessions: a pause in the middle of a level sets it, the next start of the game acts on it, and
 * SendLevelFinish clears it. The commands at the end write the same completion record from which
 * SendLevelFinish takes the play time.
 */
#include "game/analytics/level_events_routers.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "framework/flow/game_scene.h"
#include "framework/tools/scene_object_tools.h"
#include "game/ads/ad_history.h"
#include "game/ads/ad_signals.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game/common/level_state.h"
#include "sdk/device/device.h"

namespace Kestrova::Vortane::Game {
std::string AdExt::ToTovikId(Sdk::AdFormat format) {
    switch (format) {
        case Sdk::AdFormat::Interstitial:
            return "interstitial";
        case Sdk::AdFormat::Rewarded:
            return "rewarded";
        case Sdk::AdFormat::Banner:
            return "banner";
        case Sdk::AdFormat::Mrec:
            return "mrec";
    }
    // Catches a value that has no case above, so the event still carries an ad_type.
    return "unknown";
}

// Placements that differ only in letter case are reported as one: "Level_End" and "level_end" both
// give "level_end".
std::string AdExt::ToTovikId(std::string_view placement) {
    return Engine::ToLower(placement);
}

std::string AdExt::ToTovikId(Sdk::AdWatchResult result) {
    switch (result) {
        case Sdk::AdWatchResult::Watched:
            return "watched";
        case Sdk::AdWatchResult::Clicked:
            return "clicked";
        default:
            return "canceled";
    }
}

void LevelEventsRouter::Subscribe() {
    signalBus->Subscribe<LevelStarted>(this, [this] { TrackGameEvent("level_start", LevelBlock()); });
    signalBus->Subscribe<TrackLevelFailed>(this, [this] { SendLevelFinish(false); });
    signalBus->Subscribe<LevelCompleted>(this, [this] { SendLevelFinish(true); });
    // A router built without this option never listens to the two request signals, so it sends no
    // "video_ads_available".
    if (reportsAvailability) {
        signalBus->Subscribe<RewardedAdRequested>(this, [this](const RewardedAdRequested& signal) {
            SendAdEvent("video_ads_available", Sdk::AdFormat::Rewarded, signal.placement,
                        signal.isAdAvailable ? "success" : "not_available", false);
        });
        signalBus->Subscribe<InterstitialAdRequested>(this, [this](const InterstitialAdRequested& signal) {
            SendAdEvent("video_ads_available", Sdk::AdFormat::Interstitial, signal.placement,
                        signal.isAdAvailable ? "success" : "not_available", false);
        });
    }
    signalBus->Subscribe<RewardedAdStarted>(this, [this](const RewardedAdStarted& signal) {
        SendAdEvent("video_ads_started", Sdk::AdFormat::Rewarded, signal.placement, "start", false);
    });
    signalBus->Subscribe<InterstitialAdStarted>(this, [this](const InterstitialAdStarted& signal) {
        SendAdEvent("video_ads_started", Sdk::AdFormat::Interstitial, signal.placement, "start", false);
    });
    // The two watch events are the ones that ask for the level block, so they carry eleven
    // parameters where the other ad events carry four.
    signalBus->Subscribe<RewardedAdWatched>(this, [this](const RewardedAdWatched& signal) {
        SendAdEvent("video_ads_watch", Sdk::AdFormat::Rewarded, signal.placement, AdExt::ToTovikId(signal.result),
                    true);
    });
    signalBus->Subscribe<InterstitialAdWatched>(this, [this](const InterstitialAdWatched& signal) {
        SendAdEvent("video_ads_watch", Sdk::AdFormat::Interstitial, signal.placement, AdExt::ToTovikId(signal.result),
                    true);
    });
    // Has to exist before the pause and start handlers below are registered, because both
    // dereference it, as does SendLevelFinish.
    shouldSendFinishEvent = std::make_unique<Framework::PlayerPrefsStoredValue<bool>>(
        Engine::Application::Current().GetSettings(), std::string(sendFinishEventKey), false);
    pauseTracker->ApplicationPause.Add(this, &LevelEventsRouter::OnApplicationPause);
    gameStartedAwaiter->ExecuteAfterGameStarted([this] { ResendInterruptedLevel(); });
}

void LevelEventsRouter::Unsubscribe() {
    signalBus->UnsubscribeAll(this);
}

// Built anew for each event, so it describes the level that is current when the event is sent, not
// when the router subscribed. A level without a Config is still reported, with an empty name and
// as not random.
Services::AnalyticsParameters LevelEventsRouter::LevelBlock() const {
    const Level& level = levelProvider->GetCurrentLevel();
    const bool random = level.Config != nullptr && level.Config->Order.OrderType == OrderedLevelType::Randomized;
    return {
        {"level_number", level.LevelNumber},
        {"level_name", level.Config != nullptr ? level.Config->LevelId : std::string()},
        {"level_count", attemptProvider->GetOverallStartedLevels()},
        {"level_diff", std::string("Default")},
        {"level_random", random},
        {"level_type", std::string("Normal")},
        {"game_mode", std::string("Normal")},
    };
}

// Sends the level block plus four more parameters. The level and its duration come from the
// current completion record, also when ResendInterruptedLevel makes the call.
void LevelEventsRouter::SendLevelFinish(bool win) {
    Services::AnalyticsParameters parameters = LevelBlock();
    const auto duration = levelProvider->GetCurrentLevel().CompletionData.GetDuration();
    parameters.emplace_back("result", std::string(win ? "Win" : "Fail"));
    // Whole seconds, rounded down: a count of 61999 is sent as 61.
    parameters.emplace_back("time", static_cast<std::int32_t>(duration.count() / 1000));
    // There is no partial progress: a lost level reports 0, however far the player got.
    parameters.emplace_back("progress", win ? 100 : 0);
    parameters.emplace_back("continue", 0);
    TrackGameEvent("level_finish", parameters);
    // Cleared on every finish, won or lost. A level that was paused and then played to its end is
    // therefore not reported a second time at the next start.
    shouldSendFinishEvent->SetValue(false);
}

void LevelEventsRouter::SendAdEvent(std::string_view eventName, Sdk::AdFormat format, std::string_view placement,
                                    std::string result, bool withLevel) {
    Services::AnalyticsParameters parameters{
        {"ad_type", AdExt::ToTovikId(format)},
        {"placement", AdExt::ToTovikId(placement)},
        {"result", std::move(result)},
        {"connection", device->IsReachable()},
    };
    if (withLevel) {
        // The block is a temporary that the loop keeps alive until it ends, so its entries can be
        // moved out instead of copied.
        for (auto& entry : LevelBlock()) {
            parameters.push_back(std::move(entry));
        }
    }
    TrackGameEvent(eventName, parameters);
}

void LevelEventsRouter::OnApplicationPause(bool isPaused) {
    const LevelState state = levelStateProvider->GetCurrentState();
    Engine::Log::Info("Check send level finish: IsPaused: {0} State: {1}", isPaused ? "True" : "False",
                      Engine::EnumName(state));
    const auto value = static_cast<std::int32_t>(state);
    // Compares the state's number, so 8 to 63 count as a running level while 7 and 64 do not.
    // Renumbering or adding LevelState values can change which pauses set the flag.
    if (isPaused && value > 7 && value < 64) {
        Engine::Log::Info("Should send level finish in next session");
        // Coming back from the pause does not reset this; the flag stays set until the next
        // SendLevelFinish.
        shouldSendFinishEvent->SetValue(true);
    }
}

// Runs once the game has started. The flag needs no reset here, because SendLevelFinish clears it.
void LevelEventsRouter::ResendInterruptedLevel() {
    const bool shouldSend = shouldSendFinishEvent->GetValue();
    Engine::Log::Info("Should send level finish: {0}", shouldSend ? "True" : "False");
    if (shouldSend) {
        SendLevelFinish(false);
    }
}

bool AnalyticsEventsSafe::ContainsEvents(std::string_view eventName) const {
    return std::ranges::any_of(savedEvents,
                               [eventName](const SavedEvent& saved) { return saved.EventName == eventName; });
}

// Appends without looking for the name, so several events with one name can be kept side by side.
void AnalyticsEventsSafe::AddEvent(SavedEvent savedEvent) {
    savedEvents.push_back(std::move(savedEvent));
}

// Replaces all events of that name with this one, which goes to the end of the list. If none had
// the name, it is simply added.
void AnalyticsEventsSafe::UpdateEvent(SavedEvent savedEvent) {
    // Must come before the move below, since the predicate still reads the name from savedEvent.
    std::erase_if(savedEvents,
                  [&savedEvent](const SavedEvent& saved) { return saved.EventName == savedEvent.EventName; });
    savedEvents.push_back(std::move(savedEvent));
    ScheduleSave();
}

// Returns how many events were dropped, 0 when none had the name; a save is scheduled in either
// case.
int AnalyticsEventsSafe::RemoveEvents(std::string_view eventName) {
    const auto removed =
        std::erase_if(savedEvents, [eventName](const SavedEvent& saved) { return saved.EventName == eventName; });
    ScheduleSave();
    return static_cast<int>(removed);
}

// Hands out the oldest event of that name but drops all of them: with two kept under one name, the
// second is lost. An unknown name changes nothing and schedules no save.
std::optional<SavedEvent> AnalyticsEventsSafe::PopEvent(std::string_view eventName) {
    const auto found = std::ranges::find_if(
        savedEvents, [eventName](const SavedEvent& saved) { return saved.EventName == eventName; });
    if (found == savedEvents.end()) {
        return std::nullopt;
    }
    // Copied first, because the removal below invalidates the iterator.
    SavedEvent popped = *found;
    RemoveEvents(eventName);
    return popped;
}

std::shared_ptr<SafeEventsContainer> AnalyticsEventsSafe::Serialize() {
    auto record = std::make_shared<SafeEventsContainer>();
    record->SavedEvents = savedEvents;
    return record;
}

// Replaces whatever was in memory; events are not merged with the loaded ones.
void AnalyticsEventsSafe::Deserialize(const SafeEventsContainer& record, Engine::UtcTime /*lastSaveTime*/) {
    savedEvents = record.SavedEvents;
}

void TrackLevelStartedCommand::Run() {
    levelProvider->GetCurrentLevel().CompletionData.LevelStartTimeStamp = timeProvider->GetCurrentTime();
}

void TrackLevelEndedCommand::Run() {
    levelProvider->GetCurrentLevel().CompletionData.LevelEndTimeStamp = timeProvider->GetCurrentTime();
}

// Leaves LevelEndCondition as it was; only the failing and left kinds write a text there.
void TrackLevelCompletionCommand::Run() {
    TrackLevelEndedCommand::Run();
    levelProvider->GetCurrentLevel().CompletionData.IsLevelCompleted = true;
}

void TrackLevelFailingCommand::Run() {
    TrackLevelEndedCommand::Run();
    // Held by reference, so the writes land in the level's own record and not in a copy.
    CompletionData& record = levelProvider->GetCurrentLevel().CompletionData;
    record.IsLevelCompleted = false;
    record.LevelEndCondition = "Player was killed";
}

// Differs from a failure only in the text of the end condition.
void TrackLevelLeftCommand::Run() {
    TrackLevelEndedCommand::Run();
    CompletionData& record = levelProvider->GetCurrentLevel().CompletionData;
    record.IsLevelCompleted = false;
    record.LevelEndCondition = "Player left the level";
}

}  // namespace Kestrova::Vortane::Game
