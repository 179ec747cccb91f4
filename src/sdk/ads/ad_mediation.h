#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "sdk/ads/ad_watch_result.h"

namespace Kestrova::Vortane::Sdk {

/// The kinds of ad, by number in analytics and revenue records.
enum class AdFormat : std::int32_t { Interstitial = 0, Rewarded = 1, Banner = 2, Mrec = 3 };

/// "inter", "reward", "banner" and "mrec"; "unknown" for any other value.
std::string_view ToShortName(AdFormat format);

/// One paid impression, as the mediation reports it. `Value` is in `Currency`.
struct AdRevenueInfo {
    AdRevenueInfo() = default;
    AdRevenueInfo(std::string network, std::string source, std::string placement, std::string creativeId,
                  std::string adUnitId, std::string adNetworkPlacement, Sdk::AdFormat format, double value,
                  std::string currency, std::string country);

    /// The mediation that sold the impression.
    std::string Network;
    /// The ad network that filled it.
    std::string Source;
    std::string Placement;
    std::string AdNetworkPlacement;
    std::string AdUnitId;
    std::string CreativeId;
    Sdk::AdFormat AdFormat = Sdk::AdFormat::Interstitial;
    std::string Currency;
    double Value = 0.0;
    std::string Country;
};

/// Full-screen ads between the game's steps. A placement names the place in the game that asks; it travels to the
/// mediation, the capping and the analytics unchanged.
class IInterstitialProvider {
public:
    virtual ~IInterstitialProvider() = default;
    /// Whether an interstitial may show for the placement now.
    virtual bool HasInterstitialAndNotCapped(std::string_view placement) = 0;
    /// Ends when the ad has left the screen; at once with NotAvailable when none is loaded.
    virtual Engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) = 0;

    /// Whether an interstitial is ready, each time that may have changed.
    Engine::Event<bool> InterstitialAdAvailabilityChanged;
};

/// Full-screen ads that the player chooses to watch for a reward.
class IRewardedProvider {
public:
    virtual ~IRewardedProvider() = default;
    virtual bool HasRewardedVideos() = 0;
    virtual bool HasRewardedVideoAndNotCapped(std::string_view placement) = 0;
    /// Ends when the ad has left the screen; at once with NotAvailable when none is loaded.
    virtual Engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) = 0;

    Engine::Event<bool> RewardedAdAvailabilityChanged;
};

/// The strip of advertising at the bottom of the screen.
class IBannerProvider {
public:
    virtual ~IBannerProvider() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

/// Where paid impressions are reported.
class IRevenueEventTracker {
public:
    virtual ~IRevenueEventTracker() = default;

    Engine::Event<const AdRevenueInfo&> RevenueReceived;
};

/// Starts the mediation; nothing loads before.
class IAdPlatformInitializer {
public:
    virtual ~IAdPlatformInitializer() = default;
    virtual void Start() = 0;
};

}  // namespace Kestrova::Vortane::Sdk
