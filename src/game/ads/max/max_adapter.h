#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/async/task.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "sdk/ads/ad_mediation.h"
#include "sdk/ads/max_sdk.h"

namespace Kestrova::Vortane::Sdk {
class IHeaderBidding;
}

namespace Kestrova::Vortane::Services {
class ResettableDeviceId;
}

namespace Kestrova::Vortane::Game {

/// The one full-screen ad on screen, shared by the interstitial and the rewarded provider: what its caller awaits and
/// how it is going so far.
class ApplovinAdStatus final {
public:
    /// Completes the pending show, if there is one, with `result`.
    void AdWatchIsOverWithResult(Sdk::AdWatchResult result);
    bool HasPendingShow() const { return currentlyShownAd.has_value(); }
    Engine::Task<Sdk::AdWatchResult> BeginShow();

    Sdk::AdWatchResult WatchResult = Sdk::AdWatchResult::Closed;

private:
    std::optional<Engine::CompletionSource<Sdk::AdWatchResult>> currentlyShownAd;
};

/// Turns the mediation's paid impressions into revenue records.
class ApplovinMaxRevenueTracker final : public Sdk::IRevenueEventTracker {
public:
    static constexpr std::string_view network = "MAX";
    static constexpr std::string_view currency = "USD";

    static void Describe(Engine::TypeBuilder<ApplovinMaxRevenueTracker>& type) {
        type.Inject(&ApplovinMaxRevenueTracker::sdk);
    }

    void Track(const Sdk::MaxAdInfo& info, Sdk::AdFormat format);
    /// Relays a ready record unchanged.
    void Track(const Sdk::AdRevenueInfo& info);

private:
    Engine::Injected<Sdk::IMaxSdk> sdk;
};

/// A format of the mediation, started with its ad unit and its bidder's slot once the mediation is ready.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual Sdk::AdFormat GetAdFormat() const = 0;
    virtual void Start(std::string adUnitId, std::string amazonAdId) = 0;
};

/// An interstitial or a rewarded ad unit: it loads with the bidder's answer the first time, reloads after every
/// show, and retries a failed load after 2, 4, 8, 16 and then 32 seconds of real time.
class ApplovinMaxFullScreenProvider : public IAdProvider {
public:
    /// The longest wait before a failed load tries again, in seconds.
    static constexpr int maxDelay = 32;

    void Start(std::string unitId, std::string amazonId) final;
    /// The seconds before the next try after `attempt` failures in a row.
    static int RetryDelay(int attempt);

protected:
    template <class T>
    static void DescribeBase(Engine::TypeBuilder<T>& type) {
        type.Inject(&T::sdk).Inject(&T::bidding).Inject(&T::status).Inject(&T::revenueTracker);
    }

    explicit ApplovinMaxFullScreenProvider(Sdk::MaxFullScreenFormat format) : format(format) {}

    bool IsReady() const;
    Engine::Task<Sdk::AdWatchResult> Show(std::string placement);
    virtual void RaiseAvailability(bool available) = 0;
    /// "Interstitial" or "Rewarded", for the log.
    virtual std::string_view GetLogName() const = 0;

    Engine::Injected<Sdk::IMaxSdk> sdk;
    Engine::Injected<Sdk::IHeaderBidding> bidding;
    Engine::Injected<ApplovinAdStatus> status;
    Engine::Injected<ApplovinMaxRevenueTracker> revenueTracker;

private:
    void Load();
    Engine::FireAndForget LoadAfter(int seconds);
    void OnLoaded(const Sdk::MaxAdInfo& info);
    void OnLoadFailed(const std::string& adUnitId, const Sdk::MaxError& error);
    void OnClicked(const Sdk::MaxAdInfo& info);
    void OnRewardReceived(const Sdk::MaxAdInfo& info);
    void OnDisplayed(const Sdk::MaxAdInfo& info);
    void OnHidden(const Sdk::MaxAdInfo& info);
    void OnDisplayFailed(const Sdk::MaxAdInfo& info, const Sdk::MaxError& error);
    void OnRevenuePaid(const Sdk::MaxAdInfo& info);
    bool IsRewarded() const { return format == Sdk::MaxFullScreenFormat::Rewarded; }

    Sdk::MaxFullScreenFormat format;
    std::string adUnitId;
    std::string amazonAdId;
    int attemptLoad = 0;
    bool isFirstLoad = true;
};

class ApplovinMaxInterstitialProvider final : public ApplovinMaxFullScreenProvider, public Sdk::IInterstitialProvider {
public:
    static void Describe(Engine::TypeBuilder<ApplovinMaxInterstitialProvider>& type) { DescribeBase(type); }

    ApplovinMaxInterstitialProvider() : ApplovinMaxFullScreenProvider(Sdk::MaxFullScreenFormat::Interstitial) {}

    Sdk::AdFormat GetAdFormat() const override { return Sdk::AdFormat::Interstitial; }
    /// The placement is not consulted: the mediation is ready and has an interstitial.
    bool HasInterstitialAndNotCapped(std::string_view placement) override;
    Engine::Task<Sdk::AdWatchResult> ShowInterstitialAd(std::string placement) override;
    bool HasInterstitialVideos() const { return IsReady(); }

private:
    friend class ApplovinMaxFullScreenProvider;
    void RaiseAvailability(bool available) override { InterstitialAdAvailabilityChanged.Raise(available); }
    std::string_view GetLogName() const override { return "Interstitial"; }
};

class ApplovinMaxRewardedProvider final : public ApplovinMaxFullScreenProvider, public Sdk::IRewardedProvider {
public:
    static void Describe(Engine::TypeBuilder<ApplovinMaxRewardedProvider>& type) { DescribeBase(type); }

    ApplovinMaxRewardedProvider() : ApplovinMaxFullScreenProvider(Sdk::MaxFullScreenFormat::Rewarded) {}

    Sdk::AdFormat GetAdFormat() const override { return Sdk::AdFormat::Rewarded; }
    bool HasRewardedVideos() override { return IsReady(); }
    bool HasRewardedVideoAndNotCapped(std::string_view placement) override;
    Engine::Task<Sdk::AdWatchResult> ShowRewardedAd(std::string placement) override;

private:
    friend class ApplovinMaxFullScreenProvider;
    void RaiseAvailability(bool available) override { RewardedAdAvailabilityChanged.Raise(available); }
    std::string_view GetLogName() const override { return "Rewarded"; }
};

/// The banner at the bottom centre, which the mediation loads and refreshes by itself once created.
class ApplovinMaxBannerProvider final : public IAdProvider, public Sdk::IBannerProvider {
public:
    static void Describe(Engine::TypeBuilder<ApplovinMaxBannerProvider>& type) {
        type.Inject(&ApplovinMaxBannerProvider::sdk)
            .Inject(&ApplovinMaxBannerProvider::bidding)
            .Inject(&ApplovinMaxBannerProvider::revenueTracker);
    }

    Sdk::AdFormat GetAdFormat() const override { return Sdk::AdFormat::Banner; }
    void Start(std::string adUnitId, std::string amazonAdId) override;
    void ShowBanner() override;
    void HideBanner() override;

private:
    void Load();
    void Create();

    Engine::Injected<Sdk::IMaxSdk> sdk;
    Engine::Injected<Sdk::IHeaderBidding> bidding;
    Engine::Injected<ApplovinMaxRevenueTracker> revenueTracker;
    std::string bannerAdUnitId;
    std::string amazonBannerId;
    bool hasBidRequest = false;
};

/// Starts the mediation with the account's key and, once it is ready, the bidder and every format.
class ApplovinMaxInitializer final : public Sdk::IAdPlatformInitializer {
public:
    static void Describe(Engine::TypeBuilder<ApplovinMaxInitializer>& type) {
        type.Inject(&ApplovinMaxInitializer::sdk)
            .Inject(&ApplovinMaxInitializer::bidding)
            .Inject(&ApplovinMaxInitializer::resettableDeviceId)
            .Inject(&ApplovinMaxInitializer::interstitial)
            .Inject(&ApplovinMaxInitializer::rewarded)
            .Inject(&ApplovinMaxInitializer::banner);
    }

    void Start() override;

private:
    void OnSdkInitialized(const Sdk::MaxSdkConfiguration& configuration);

    Engine::Injected<Sdk::IMaxSdk> sdk;
    Engine::Injected<Sdk::IHeaderBidding> bidding;
    Engine::Injected<Services::ResettableDeviceId> resettableDeviceId;
    Engine::Injected<ApplovinMaxInterstitialProvider> interstitial;
    Engine::Injected<ApplovinMaxRewardedProvider> rewarded;
    Engine::Injected<ApplovinMaxBannerProvider> banner;
    std::map<Sdk::AdFormat, std::string> adUnitIds;
    std::map<Sdk::AdFormat, std::string> amazonAdIds;
    std::string amazonAppId;
};

}  // namespace Kestrova::Vortane::Game
