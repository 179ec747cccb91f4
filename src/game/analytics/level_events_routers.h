#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"
#include "framework/settings/stored_value.h"
#include "sdk/ads/ad_mediation.h"
#include "services/analytics/analytics.h"
#include "services/saves/save_model.h"
#include "services/saves/saveable.h"

namespace Kestrova::Vortane::Sdk {
class IDevice;
}

namespace Kestrova::Vortane::Framework {
class GameStartedAwaiter;
class PauseTracker;
}  // namespace Kestrova::Vortane::Framework

namespace Kestrova::Vortane::Game {

class IAttemptProvider;
class ILevelProvider;
class ILevelStateProvider;
class ITimeProvider;
struct InterstitialAdRequested;
struct InterstitialAdStarted;
struct InterstitialAdWatched;
struct RewardedAdRequested;
struct RewardedAdStarted;
struct RewardedAdWatched;

/// The publisher's texts of the ad values.
struct AdExt {
    /// "interstitial", "rewarded", "banner", "mrec", or "unknown".
    static std::string ToTovikId(Sdk::AdFormat format);
    /// The placement in lower case.
    static std::string ToTovikId(std::string_view placement);
    /// "watched", "clicked", or "canceled" for every other result.
    static std::string ToTovikId(Sdk::AdWatchResult result);
};

/// The publisher's fixed set of level and ad events, sent with the router's tags. A level that the system pauses
/// while it runs is reported as failed at the next start, by a stored flag that every "level_finish" clears; each
/// router keeps its own copy of the flag, so each resends it.
class LevelEventsRouter : public Services::SpecificTagsEventsRouter {
public:
    static constexpr std::string_view sendFinishEventKey = "send_finish_event";

    template <class T>
    static void DescribeLevelRouter(Engine::TypeBuilder<T>& type) {
        DescribeRouter(type);
        type.Inject(&T::signalBus)
            .Inject(&T::levelStateProvider)
            .Inject(&T::attemptProvider)
            .Inject(&T::levelProvider)
            .Inject(&T::pauseTracker)
            .Inject(&T::gameStartedAwaiter)
            .Inject(&T::device);
    }

    Services::AnalyticsTagsRouterMode GetRouterMode() const override {
        return Services::AnalyticsTagsRouterMode::Specific;
    }
    const std::vector<std::string>* GetSpecifiedTags() const override { return &specifiedTags; }
    void Subscribe() override;
    void Unsubscribe() override;

protected:
    LevelEventsRouter(std::string tag, bool reportsAvailability)
        : specifiedTags{std::move(tag)}, reportsAvailability(reportsAvailability) {}

    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Injected<ILevelStateProvider> levelStateProvider;
    Engine::Injected<IAttemptProvider> attemptProvider;
    Engine::Injected<ILevelProvider> levelProvider;
    Engine::Injected<Framework::PauseTracker> pauseTracker;
    Engine::Injected<Framework::GameStartedAwaiter> gameStartedAwaiter;
    Engine::Injected<Sdk::IDevice> device;

private:
    Services::AnalyticsParameters LevelBlock() const;
    void SendLevelFinish(bool win);
    void SendAdEvent(std::string_view eventName, Sdk::AdFormat format, std::string_view placement, std::string result,
                     bool withLevel);
    void OnApplicationPause(bool isPaused);
    void ResendInterruptedLevel();

    std::vector<std::string> specifiedTags;
    bool reportsAvailability;
    std::unique_ptr<Framework::PlayerPrefsStoredValue<bool>> shouldSendFinishEvent;
};

/// The publisher's events, for the platforms tagged "firebase", with the ads' availability.
class TovikGameEventsRouter final : public LevelEventsRouter {
public:
    static void Describe(Engine::TypeBuilder<TovikGameEventsRouter>& type) { DescribeLevelRouter(type); }
    TovikGameEventsRouter() : LevelEventsRouter("firebase", true) {}
};

/// The same events for the platform tagged "adjust", without the ads' availability.
class AdjustGameEventRouter final : public LevelEventsRouter {
public:
    static void Describe(Engine::TypeBuilder<AdjustGameEventRouter>& type) { DescribeLevelRouter(type); }
    AdjustGameEventRouter() : LevelEventsRouter("adjust", false) {}
};

/// One parameter of a kept event, by name, with its value as text.
struct SavedEventParameter {
    static void Describe(Engine::TypeBuilder<SavedEventParameter>& type) {
        type.Field("Name", &SavedEventParameter::Name).Field("Value", &SavedEventParameter::Value);
    }

    std::string Name;
    std::string Value;
};

/// One analytics event kept in the save.
struct SavedEvent {
    static void Describe(Engine::TypeBuilder<SavedEvent>& type) {
        type.Field("EventName", &SavedEvent::EventName).Field("EventParams", &SavedEvent::EventParams);
    }

    std::string EventName;
    std::vector<SavedEventParameter> EventParams;
};

/// The save section "events_safe".
struct SafeEventsContainer final : Services::ISaveComponent {
    static constexpr std::string_view SectionName = "events_safe";

    static void Describe(Engine::TypeBuilder<SafeEventsContainer>& type) {
        type.Field("SavedEvents", &SafeEventsContainer::SavedEvents);
    }

    std::vector<SavedEvent> SavedEvents;
};

/// A saved store of analytics events. Nothing fills it yet, so the section is saved empty.
class AnalyticsEventsSafe final : public Services::SaveableComponent<SafeEventsContainer> {
public:
    static void Describe(Engine::TypeBuilder<AnalyticsEventsSafe>& type) {
        type.Base<Services::SaveableComponent<SafeEventsContainer>>();
    }

    bool ContainsEvents(std::string_view eventName) const;
    void AddEvent(SavedEvent savedEvent);
    void UpdateEvent(SavedEvent savedEvent);
    int RemoveEvents(std::string_view eventName);
    std::optional<SavedEvent> PopEvent(std::string_view eventName);

    std::shared_ptr<SafeEventsContainer> Serialize() override;
    void Deserialize(const SafeEventsContainer& record, Engine::UtcTime lastSaveTime) override;

private:
    std::vector<SavedEvent> savedEvents;
};

/// Stamps the start of the current level into its completion record.
class TrackLevelStartedCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<TrackLevelStartedCommand>& type) {
        type.Inject(&TrackLevelStartedCommand::levelProvider).Inject(&TrackLevelStartedCommand::timeProvider);
    }

protected:
    void Run() override;

private:
    Engine::Injected<ILevelProvider> levelProvider;
    /// The application's clock in UTC, which a run on the virtual clock follows too.
    Engine::Injected<ITimeProvider> timeProvider;
};

/// Stamps the end of the current level; its kinds also say how the attempt ended.
class TrackLevelEndedCommand : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<TrackLevelEndedCommand>& type) {
        type.Inject(&TrackLevelEndedCommand::levelProvider).Inject(&TrackLevelEndedCommand::timeProvider);
    }

protected:
    void Run() override;
    Engine::Injected<ILevelProvider> levelProvider;
    Engine::Injected<ITimeProvider> timeProvider;
};

class TrackLevelCompletionCommand final : public TrackLevelEndedCommand {
public:
    static void Describe(Engine::TypeBuilder<TrackLevelCompletionCommand>& type) {
        type.Base<TrackLevelEndedCommand>();
    }

protected:
    void Run() override;
};

class TrackLevelFailingCommand final : public TrackLevelEndedCommand {
public:
    static void Describe(Engine::TypeBuilder<TrackLevelFailingCommand>& type) { type.Base<TrackLevelEndedCommand>(); }

protected:
    void Run() override;
};

/// For an attempt left by the home button: the record then tells the time since its start and a failure.
class TrackLevelLeftCommand final : public TrackLevelEndedCommand {
public:
    static void Describe(Engine::TypeBuilder<TrackLevelLeftCommand>& type) { type.Base<TrackLevelEndedCommand>(); }

protected:
    void Run() override;
};

}  // namespace Kestrova::Vortane::Game
