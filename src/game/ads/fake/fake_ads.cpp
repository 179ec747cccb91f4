/*
 * Stands in for a mediation with windows built by the game's own interface. A delayed flag in the
 * shared status makes the providers report ads as ready; a show then opens a FakeAdWindow, and its
 * buttons complete the task that the caller awaits. The banner is a single panel that is created
 * on first use and afterwards only switched on and off.
 */
#include "game/ads/fake/fake_ads.h"

#include <utility>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_builder.h"

namespace Kestrova::Vortane::Game {

void FakeAdWindow::Describe(Engine::TypeBuilder<FakeAdWindow>& type) {
    type.Base<Framework::Window>()
        .Field("placement", &FakeAdWindow::placement)
        .Field("enableWhenRewarded", &FakeAdWindow::enableWhenRewarded)
        .Method("Watch", &FakeAdWindow::Watch)
        .Method("Cancel", &FakeAdWindow::Cancel);
}

// Has to be called before Start, which copies these values into the widgets. The completion source
// handed in is the one whose task ShowAd awaits.
void FakeAdWindow::Init(std::string placementName, bool rewarded, Engine::CompletionSource<Sdk::AdWatchResult> result) {
    Placement = std::move(placementName);
    IsRewarded = rewarded;
    Tcs = std::move(result);
}

void FakeAdWindow::Start() {
    Window::Start();
    if (placement) {
        placement->SetText(Placement);
    }
    if (enableWhenRewarded) {
        enableWhenRewarded->SetActive(IsRewarded);
    }
}

void FakeAdWindow::Watch() {
    End(Sdk::AdWatchResult::Watched);
}

void FakeAdWindow::Cancel() {
    End(Sdk::AdWatchResult::Closed);
}

// Takes the source out before completing it, so the result is set at most once even if a second
// button press or ForceCloseAd follows, and code resumed by SetResult already finds the window
// finished. Without a source the window just closes.
void FakeAdWindow::End(Sdk::AdWatchResult result) {
    if (Tcs) {
        std::exchange(Tcs, std::nullopt)->SetResult(result);
    }
    Close();
}

// Opens the window, then waits until End sets the result. After the wait the window may be gone,
// so `shown` serves only for its address in the comparison and is not read.
Engine::Task<Sdk::AdWatchResult> FakeAdWindowBuilder::ShowAd(std::string placement, bool isRewarded) {
    Engine::CompletionSource<Sdk::AdWatchResult> result;
    FakeAdWindow& shown = uiBuilder->CreateWindow<FakeAdWindow>(Framework::UiRootType::Local);
    shown.Init(std::move(placement), isRewarded, result);
    window = Engine::Ref<FakeAdWindow>(shown);
    const Sdk::AdWatchResult watched = co_await result.GetTask();
    // A later show may already have put its own window in its place.
    if (window.Get() == &shown) {
        window = {};
    }
    co_return watched;
}

// Cancel completes the waiting ShowAd with Closed, so its caller is released instead of waiting
// for a window that has gone.
void FakeAdWindowBuilder::ForceCloseAd() {
    if (window) {
        window->Cancel();
    }
    window = {};
}

void FakeAdInitializer::Start() {
    BecomeReady(&*status);
}

// Takes the status and not the initializer, so only the status has to outlive the wait. With the
// default delay the providers answer "not ready" for the first 4 seconds.
Engine::FireAndForget FakeAdInitializer::BecomeReady(FakeAdsStatus* status) {
    // Real time, as a mediation's start.
    co_await Engine::Seconds(status->initDelay);
    status->IsReady = true;
}

void FakeBannerPanel::Created() {
    Window::Created();
    if (auto* found = GetComponent<Engine::Image>()) {
        image = Engine::Ref<Engine::Image>(*found);
    }
    // Sized and hidden at once, so the strip does not appear before ShowBanner asks for it.
    Resize();
    ShowImage(false);
}

void FakeBannerPanel::Update() {
    // Repeated on every update, so the strip follows a change of the screen or canvas size without
    // listening for one.
    Resize();
}

// Switches the image and the children but not the panel's own object, which stays active and can
// go on resizing while hidden. Without an image only the flag changes.
void FakeBannerPanel::ShowImage(bool shown) {
    imageShown = shown;
    if (Engine::Image* shownImage = image.Get()) {
        shownImage->SetEnabled(shown);
        // The marking goes with the strip it is written on.
        for (std::size_t child = 0; child < GetObject().GetChildCount(); ++child) {
            GetObject().GetChild(child).SetActive(shown);
        }
    }
}

void FakeBannerPanel::Resize() {
    auto* rect = GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = GetObject().GetComponentInParent<Engine::Canvas>();
    const auto* canvasRect = canvas ? canvas->GetComponent<Engine::RectTransform>() : nullptr;
    Engine::Application& application = Engine::Application::Current();
    const float screenWidth = static_cast<float>(application.GetScreenSize().width);
    // Leaves the size as it was until there is a canvas with a width; this also keeps the
    // divisions below from dividing by zero.
    if (!rect || !canvasRect || canvasRect->GetRect().width <= 0.0F || screenWidth <= 0.0F) {
        return;
    }
    // A display that does not tell its density is taken to show a point in each pixel.
    const float dpi = application.GetScreenDpi() > 0.0F ? application.GetScreenDpi() : pointsPerInch;
    // Example: a 1080 pixel screen over a 540 unit canvas gives 2 pixels per unit. At 326 dots per
    // inch the banner is 326 * 320 / 163 = 640 pixels wide and 100 high, so 320 by 50 units.
    const float pixelsPerUnit = screenWidth / canvasRect->GetRect().width;
    rect->SetSizeDelta(
        {dpi * bannerWidth / pointsPerInch / pixelsPerUnit, dpi * bannerHeight / pointsPerInch / pixelsPerUnit});
}

void FakeBannerProvider::ShowBanner() {
    // Later shows reuse the same panel, as HideBanner does not close it.
    if (!panel) {
        panel = Engine::Ref<FakeBannerPanel>(uiBuilder->CreateWindow<FakeBannerPanel>(Framework::UiRootType::Local));
    }
    panel->ShowImage(true);
}

void FakeBannerProvider::HideBanner() {
    // Hiding before the first show does nothing, which the facade's poll relies on while ads are
    // switched off.
    if (FakeBannerPanel* shown = panel.Get()) {
        shown->ShowImage(false);
    }
}

void FakeAdInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<FakeAdWindowBuilder>();
    // The initializer sets the flag in this object and the providers read it, so they all have to
    // get the same one.
    container.Bind<FakeAdsStatus>();
    // A mediation adapter installed before keeps its bindings.
    container.Bind<Sdk::IAdPlatformInitializer>().To<FakeAdInitializer>().IfNotBound();
    container.Bind<Sdk::IRevenueEventTracker>().To<FakeRevenueTracker>().IfNotBound();
    container.Bind<FakeRewardedProvider, Sdk::IRewardedProvider>().IfNotBound();
    container.Bind<FakeInterstitialProvider, Sdk::IInterstitialProvider>().IfNotBound();
    container.Bind<FakeBannerProvider, Sdk::IBannerProvider>().IfNotBound();
}

void AddFakeAdTypes(Engine::TypeRegistry& registry) {
    registry.Add<FakeAdWindow>().Add<FakeBannerPanel>();
}

}  // namespace Kestrova::Vortane::Game
