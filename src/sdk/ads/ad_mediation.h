#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/task.h"
#include "engine/core/json.h"
#include "sdk/ads/ad_watch_result.h"

namespace Kestrova::Vortane::Sdk {

class Journal;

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

/// The local stand-in of the ad mediation: it makes no network call and draws nothing. Its script is the "ads" member
/// of the services' script, every member optional:
///
/// - `initDelay`: seconds of real time from Start until it is ready and loads its first ads (0.2);
/// - `loadFailures`: how many loads of "interstitial" and of "rewarded" fail before one succeeds; a failed load tries
///   again after 2, 4, 8, 16 and then 32 seconds of real time;
/// - `outcomes`: how the full-screen ads end, in turn, each "watch", "click", "close" or "fail" (failing to
///   display); once they run out, every ad is watched;
/// - `network` and `revenue`: the ad network and the value, in dollars, of the impression that each ad which showed
///   reports (an empty name and 0);
/// - `geography`, read by the consent flow, not here.
///
/// A full-screen ad ends by itself `showSeconds` of real time after it showed, and the next one loads at once. One
/// full-screen ad shows at a time: a show asked for while another is on screen ends that one as Closed. Every call
/// that reaches the mediation is written to the journal as a call of "max".
class AdsStandIn final : public IAdPlatformInitializer,
                         public IInterstitialProvider,
                         public IRewardedProvider,
                         public IBannerProvider,
                         public IRevenueEventTracker {
public:
    /// Seconds of real time that a full-screen ad stays on screen.
    static constexpr double showSeconds = 1.0;
    /// The longest wait before a failed load tries again, in seconds.
    static constexpr int maxRetryDelay = 32;

    /// `script` is the whole services' script, or null for the defaults; `journal` must outlive the stand-in. Throws
    /// DataError naming "--services" and the member for a value it cannot use.
    AdsStandIn(const Engine::Json& script, Journal& journal);
    AdsStandIn(const AdsStandIn&) = delete;
    AdsStandIn& operator=(const AdsStandIn&) = delete;

    void Start() override;

    bool HasInterstitialAndNotCapped(std::string_view placement) override;
    Engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) override;
    bool HasRewardedVideos() override;
    bool HasRewardedVideoAndNotCapped(std::string_view placement) override;
    Engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override;
    void ShowBanner() override;
    void HideBanner() override;

private:
    enum class Outcome : std::uint8_t { Watch, Click, Close, Fail };

    /// One full-screen format: its load state and how its loads fail.
    struct Slot {
        Sdk::AdFormat format;
        /// As the journal's calls name the format: "loadInterstitial", "showRewardedAd".
        std::string_view loadCall;
        std::string_view showCall;
        /// The placeholder ad unit of the format.
        std::string_view adUnit;
        int failuresLeft = 0;
        int attempts = 0;
        bool ready = false;
    };

    Engine::FireAndForget Initialize(double delay);
    void Load(Slot& slot);
    Engine::FireAndForget LoadAfter(Slot& slot, double delay);
    Engine::Task<AdWatchResult> Show(Slot& slot, std::string placement);
    Engine::FireAndForget EndShow(Slot& slot, std::string placement, std::uint64_t serial);
    void RaiseAvailability(const Slot& slot);
    Outcome NextOutcome();
    void Record(std::string_view call, Engine::Json args = {});

    Journal& journal;
    double initDelay = 0.2;
    std::string network;
    double revenue = 0.0;
    std::vector<Outcome> outcomes;
    std::size_t nextOutcome = 0;
    bool initialized = false;
    bool started = false;
    Slot interstitial{Sdk::AdFormat::Interstitial, "loadInterstitial", "showInterstitial", "interstitial"};
    Slot rewarded{Sdk::AdFormat::Rewarded, "loadRewardedAd", "showRewardedAd", "rewarded"};
    /// The show on screen: what its caller awaits, the slot that reloads after it, and its number, which tells a
    /// show that was ended early from the current one.
    std::optional<Engine::CompletionSource<AdWatchResult>> pending;
    Slot* pendingSlot = nullptr;
    std::uint64_t shows = 0;
};

}  // namespace Kestrova::Vortane::Sdk
