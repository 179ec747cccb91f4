#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "sdk/ads/ad_watch_result.h"

namespace Kestrova::Vortane::Game {

class InterstitialConfig;

/// The date and time that the ads count from.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual Engine::UtcTime GetCurrentTime() const = 0;
};

/// The UTC time when it was made, moved on by the application's real time since, so that a run on the virtual clock
/// sees its own time pass.
class TimeProvider final : public ITimeProvider {
public:
    TimeProvider();
    Engine::UtcTime GetCurrentTime() const override;

private:
    Engine::UtcTime start;
    /// Seconds of the clock's real time at `start`.
    double startRealTime;
};

/// One ad that was shown, and how it ended.
struct AdInfo {
    std::string Placement;
    Engine::UtcTime WatchTime;
    Sdk::AdWatchResult WatchResult = Sdk::AdWatchResult::Closed;
};

/// When ads were last shown, by placement or of any placement.
class IAdsInfoProvider {
public:
    /// What a time since says when there is no such ad.
    static constexpr std::chrono::milliseconds never = std::chrono::milliseconds::max();

    virtual ~IAdsInfoProvider() = default;
    /// `never` without a shown ad.
    virtual std::chrono::milliseconds TimeSinceLastAdWatched() const = 0;
    virtual std::chrono::milliseconds TimeSinceLastAdWatched(std::string_view placement) const = 0;
    virtual void RegisterAdWatch(std::string placement, Sdk::AdWatchResult result) = 0;
};

/// The ads shown in this run, newest first, at most `maxEntries`; the history is not saved.
class AdsInfoProvider final : public IAdsInfoProvider {
public:
    static constexpr std::size_t maxEntries = 32;

    static void Describe(Engine::TypeBuilder<AdsInfoProvider>& type) { type.Inject(&AdsInfoProvider::timeProvider); }

    std::chrono::milliseconds TimeSinceLastAdWatched() const override;
    std::chrono::milliseconds TimeSinceLastAdWatched(std::string_view placement) const override;
    void RegisterAdWatch(std::string placement, Sdk::AdWatchResult result) override;

    /// The earliest representable time when there is none.
    Engine::UtcTime LastAdWatchTime() const;
    Engine::UtcTime LastAdWatchTime(std::string_view placement) const;
    const std::deque<AdInfo>& GetHistory() const { return history; }

private:
    std::chrono::milliseconds Since(Engine::UtcTime time) const;

    Engine::Injected<ITimeProvider> timeProvider;
    std::deque<AdInfo> history;
};

/// Whether an interstitial of a placement must wait because an ad showed too recently.
class IAdCapping {
public:
    virtual ~IAdCapping() = default;
    virtual bool IsCapped(std::string_view placement) = 0;
};

/// Caps a placement while an ad of any placement of a capping group that holds it showed within that group's time,
/// or an ad of any placement within the global time. Every shown ad counts, rewarded ones too; times in seconds.
class AdCapping final : public IAdCapping {
public:
    static void Describe(Engine::TypeBuilder<AdCapping>& type) {
        type.Inject(&AdCapping::adsInfo).Inject(&AdCapping::config);
    }

    bool IsCapped(std::string_view placement) override;

private:
    Engine::Injected<IAdsInfoProvider> adsInfo;
    Engine::Injected<InterstitialConfig> config;
};

}  // namespace Kestrova::Vortane::Game
