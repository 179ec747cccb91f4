#pragma once

#include <string>
#include <string_view>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/inject/contracts.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/sound/sounds.h"
#include "framework/utils/coroutine_provider.h"
#include "game/ads/ad_config.h"
#include "game/ads/ad_disabler.h"
#include "game/ads/ad_history.h"
#include "sdk/ads/ad_mediation.h"

namespace Kestrova::Vortane::Game {

/// Every advertisement of the game goes through it: interstitials and rewarded ads by placement, and the banner.
/// Callers await how an ad ended and grant a reward only when `Sdk::IsWatched` holds.
class IAdvertiser : public Sdk::IInterstitialProvider,
                    public Sdk::IRewardedProvider,
                    public Sdk::IBannerProvider,
                    public Sdk::IRevenueEventTracker {};

/// The facade over the mediation. An interstitial shows only when it is not capped, the interstitial switch is on
/// and the mediation has one; the game's sound is muted while a full-screen ad is on screen; every show is kept in
/// the ad history and announced on the signal bus. While the saved no-ads flag holds, interstitials end at once as
/// Disabled and the banner stays hidden, but rewarded ads still show.
class Advertiser final : public IAdvertiser, public Engine::IInitializable {
public:
    /// The placements of callers that name none, and of the banner.
    static constexpr std::string_view genericInterstitial = "GenericInt";
    static constexpr std::string_view genericRewarded = "GenericRewarded";
    static constexpr std::string_view bannerPlacement = "default";
    /// Seconds of game time between two looks at whether rewarded ads are ready.
    static constexpr double availabilityPollSeconds = 1.0;

    static void Describe(Engine::TypeBuilder<Advertiser>& type);

    /// Starts the mediation, relays its events and starts the availability poll.
    void Initialize() override;

    bool HasInterstitialAndNotCapped(std::string_view placement) override;
    /// Does not look at the capping or the switch: callers ask HasInterstitialAndNotCapped first. An empty
    /// placement is not set, and is logged.
    Engine::Task<Sdk::AdWatchResult> ShowInterstitialAd(std::string placement) override;
    bool HasRewardedVideos() override;
    bool HasRewardedVideoAndNotCapped(std::string_view placement) override;
    Engine::Task<Sdk::AdWatchResult> ShowRewardedAd(std::string placement) override;
    void ShowBanner() override;
    void HideBanner() override;

private:
    static Engine::Routine PollAvailability(Engine::CoroutineOwner& owner, Advertiser* advertiser);
    void OnRewardedVideoAvailabilityChanged(bool available);

    Engine::Injected<IAdDisabler> adDisabler;
    Engine::Injected<Sdk::IAdPlatformInitializer> platformInitializer;
    Engine::Injected<Sdk::IRevenueEventTracker> revenueEventTracker;
    Engine::Injected<Sdk::IInterstitialProvider> interstitialAdProvider;
    Engine::Injected<Sdk::IRewardedProvider> rewardedAdProvider;
    Engine::Injected<Sdk::IBannerProvider> bannerAdProvider;
    Engine::Injected<IAdsInfoProvider> adsInfoProvider;
    Engine::Injected<Framework::ICoroutineProvider> coroutineProvider;
    Engine::Injected<Framework::ISounds> sounds;
    Engine::Injected<IInterstitialsAvailabilityProvider> interstitialsAvailability;
    Engine::Injected<IAdCapping> adCapping;
    Engine::Injected<Engine::SignalBus> signalBus;
};

}  // namespace Kestrova::Vortane::Game
