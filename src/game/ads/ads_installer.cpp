#include "game/ads/ads_installer.h"

#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "game/ads/ad_signals.h"
#include "game/ads/advertiser.h"

namespace Kestrova::Vortane::Game {

void AdvertisingInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<IAdvertiser>().To<Advertiser>();
    container.Bind<ITimeProvider>().To<TimeProvider>();
    container.Bind<AdDisabler, IAdDisabler, Services::ISaveableOf<AdDisableSaveData>, Services::ISaveable>();
    container.Bind<AdsInfoProvider, IAdsInfoProvider>();
    container.Bind<IAdCapping>().To<AdCapping>();
    auto& bus = container.Resolve<Engine::SignalBus>();
    bus.DeclareSignal<RewardedAdWatched>();
    bus.DeclareSignal<RewardedAdRequested>();
    bus.DeclareSignal<RewardedAdStarted>();
    bus.DeclareSignal<InterstitialAdWatched>();
    bus.DeclareSignal<InterstitialAdStarted>();
    bus.DeclareSignal<InterstitialAdRequested>();
    bus.DeclareSignal<BannerRequested>();
    bus.DeclareSignal<BannerStarted>();
    bus.DeclareSignal<BannerWatched>();
    container.Bind<InterstitialsAvailabilityController, IInterstitialsAvailabilityProvider,
                   IInterstitialsAvailabilityController>();
}

}  // namespace Kestrova::Vortane::Game
