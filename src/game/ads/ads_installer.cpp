/*
 * Binds the advertising facade and its helpers into the container, declares the ad signals on the
 * signal bus, and adds two developer options that drive the facade. InstallBindings does the
 * wiring; the initializer returned by GetModuleInitializer then receives the bound objects by
 * injection, and its Prepare hands them to the debug router. The facade fires its signals on the
 * bus that is resolved here, so the declarations belong with its binding.
 */
#include "game/ads/ads_installer.h"

#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "framework/debug/debug_options.h"
#include "game/ads/ad_config.h"
#include "game/ads/ad_signals.h"
#include "game/ads/advertiser.h"

namespace Kestrova::Vortane::Game {
namespace {

class AdvertisingInitializer final : public Framework::ModuleInitializerOf<AdvertisingInitializer> {
public:
    static void Describe(Engine::TypeBuilder<AdvertisingInitializer>& type) {
        type.Inject(&AdvertisingInitializer::router)
            .Inject(&AdvertisingInitializer::interstitials)
            .Inject(&AdvertisingInitializer::advertiser);
    }

    // Needs the three injected fields to be filled, since it takes plain pointers out of them for
    // the callbacks.
    void Prepare() override {
        auto toggle = std::make_shared<Framework::ToggleOption>();
        toggle->Name = "Interstitials enabled";
        toggle->Default = true;
        // Captures the controller and not this initializer, so the option depends only on the
        // controller staying alive.
        toggle->OnValueChanged = [switcher = &*interstitials](bool enabled) { switcher->Toggle(enabled); };
        router->AddOption(toggle);

        auto banner = std::make_shared<Framework::InvokableOption>();
        banner->Name = "Ad banner control";
        IAdvertiser* ads = &*advertiser;
        // Both buttons go through the facade, so "Show banner" still obeys the no-ads flag and
        // fires the banner signals.
        banner->InvocationsList = {{"Show banner", [ads] { ads->ShowBanner(); }},
                                   {"Hide banner", [ads] { ads->HideBanner(); }}};
        router->AddOption(banner);
    }

private:
    Engine::Injected<Framework::DebugOptionsRouter> router;
    Engine::Injected<IInterstitialsAvailabilityController> interstitials;
    Engine::Injected<IAdvertiser> advertiser;
};

}  // namespace

std::unique_ptr<Framework::IModuleInitializer> AdvertisingInstaller::GetModuleInitializer() {
    return std::make_unique<AdvertisingInitializer>();
}

void AdvertisingInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<IAdvertiser>().To<Advertiser>();
    container.Bind<ITimeProvider>().To<TimeProvider>();
    // Listed under its own type, its game interface and both saving contracts, so that the no-ads
    // flag can be reached by the facade and by the code that saves.
    container.Bind<AdDisabler, IAdDisabler, Services::ISaveableOf<AdDisableSaveData>, Services::ISaveable>();
    container.Bind<AdsInfoProvider, IAdsInfoProvider>();
    container.Bind<IAdCapping>().To<AdCapping>();
    // The bus is resolved while bindings are still being made, so it has to be bound before this
    // module installs.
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
