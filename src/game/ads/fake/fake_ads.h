#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/scene/injected.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "framework/core/module_installer.h"
#include "framework/ui/window.h"
#include "sdk/ads/ad_mediation.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {
class UiBuilder;
}

namespace Kestrova::Vortane::Game {

/// Whether the developer build's fake ads are ready: `initDelay` seconds of real time after their start.
class FakeAdsStatus final {
public:
    bool IsReady = false;
    double initDelay = 4.0;
};

/// A fake full-screen ad: its placement, and for a rewarded ad the part that only those show; watching or cancelling
/// ends it.
class FakeAdWindow final : public Framework::Window {
public:
    static void Describe(Engine::TypeBuilder<FakeAdWindow>& type);

    void Init(std::string placementName, bool rewarded, Engine::CompletionSource<Sdk::AdWatchResult> result);
    void Watch();
    void Cancel();

private:
    void Start() override;
    void End(Sdk::AdWatchResult result);

    Engine::Ref<Engine::Text> placement;
    Engine::Ref<Engine::Object> enableWhenRewarded;
    std::string Placement;
    bool IsRewarded = false;
    std::optional<Engine::CompletionSource<Sdk::AdWatchResult>> Tcs;
};

/// Opens one fake ad window at a time on the local interface.
class FakeAdWindowBuilder final {
public:
    static void Describe(Engine::TypeBuilder<FakeAdWindowBuilder>& type) {
        type.Inject(&FakeAdWindowBuilder::uiBuilder);
    }

    Engine::Task<Sdk::AdWatchResult> ShowAd(std::string placement, bool isRewarded);
    /// Cancels the window on screen, if there is one.
    void ForceCloseAd();

private:
    Engine::Injected<Framework::UiBuilder> uiBuilder;
    Engine::Ref<FakeAdWindow> window;
};

class FakeAdInitializer final : public Sdk::IAdPlatformInitializer {
public:
    static void Describe(Engine::TypeBuilder<FakeAdInitializer>& type) { type.Inject(&FakeAdInitializer::status); }
    void Start() override;

private:
    static Engine::FireAndForget BecomeReady(FakeAdsStatus* status);
    Engine::Injected<FakeAdsStatus> status;
};

class FakeInterstitialProvider final : public Sdk::IInterstitialProvider {
public:
    static void Describe(Engine::TypeBuilder<FakeInterstitialProvider>& type) {
        type.Inject(&FakeInterstitialProvider::status).Inject(&FakeInterstitialProvider::windows);
    }
    bool HasInterstitialAndNotCapped(std::string_view /*placement*/) override { return status->IsReady; }
    Engine::Task<Sdk::AdWatchResult> ShowInterstitialAd(std::string placement) override {
        return windows->ShowAd(std::move(placement), false);
    }

private:
    Engine::Injected<FakeAdsStatus> status;
    Engine::Injected<FakeAdWindowBuilder> windows;
};

class FakeRewardedProvider final : public Sdk::IRewardedProvider {
public:
    static void Describe(Engine::TypeBuilder<FakeRewardedProvider>& type) {
        type.Inject(&FakeRewardedProvider::status).Inject(&FakeRewardedProvider::windows);
    }
    bool HasRewardedVideos() override { return status->IsReady; }
    bool HasRewardedVideoAndNotCapped(std::string_view /*placement*/) override { return status->IsReady; }
    Engine::Task<Sdk::AdWatchResult> ShowRewardedAd(std::string placement) override {
        return windows->ShowAd(std::move(placement), true);
    }

private:
    Engine::Injected<FakeAdsStatus> status;
    Engine::Injected<FakeAdWindowBuilder> windows;
};

/// The fake banner: a strip at the bottom of the developer build's screen, as large as a banner of 320 by 50 points
/// at 163 points per inch on this display, plainly marked as a placeholder. It holds no taps, so it hides nothing
/// that works, and it starts hidden.
class FakeBannerPanel final : public Framework::Window {
public:
    /// The banner's size in points, and the points per inch that a point is measured at.
    static constexpr float bannerWidth = 320.0F;
    static constexpr float bannerHeight = 50.0F;
    static constexpr float pointsPerInch = 163.0F;

    static void Describe(Engine::TypeBuilder<FakeBannerPanel>& type) { type.Base<Framework::Window>(); }
    bool IsPopup() const override { return true; }

    void ShowImage(bool shown);
    /// Sizes it for the display: pixels of the banner over the canvas's pixels per unit.
    void Resize();

protected:
    void Created() override;
    void Update() override;

private:
    Engine::Ref<Engine::Image> image;
    bool imageShown = false;
};

class FakeBannerProvider final : public Sdk::IBannerProvider {
public:
    static void Describe(Engine::TypeBuilder<FakeBannerProvider>& type) { type.Inject(&FakeBannerProvider::uiBuilder); }
    void ShowBanner() override;
    void HideBanner() override;

private:
    Engine::Injected<Framework::UiBuilder> uiBuilder;
    Engine::Ref<FakeBannerPanel> panel;
};

class FakeRevenueTracker final : public Sdk::IRevenueEventTracker {};

/// The module "Nimbrel.Advertising.FakeAds", in debug builds: the facade's providers where no mediation adapter is
/// installed, as windows with a watch and a cancel button.
class FakeAdInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Advertising.FakeAds"; }
    Framework::BuildType GetSupportedBuildType() const override { return Framework::BuildType::Debug; }
    Framework::Priority GetPriority() const override { return Framework::Priority::Low; }

protected:
    void InstallBindings() override;
};

void AddFakeAdTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
