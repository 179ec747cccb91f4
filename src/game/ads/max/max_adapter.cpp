/*
 * Connects the facade's provider contracts to the AppLovin MAX SDK, with Amazon bids for the first
 * load. The initializer reads the settings, starts the SDK and, once that is ready, starts the
 * interstitial, rewarded and banner providers with their ids. A full-screen provider keeps an ad
 * loaded: it loads at start, after an ad is hidden or fails to display, and with growing delays
 * after a failed load. Show opens a pending result in the ad status; the SDK's callbacks gather
 * the outcome there and complete it. Paid revenue goes through the tracker to its listeners.
 */
#include "game/ads/max/max_adapter.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "game/ads/max/max_settings.h"
#include "sdk/ads/header_bidding.h"
#include "services/device/resettable_device_id.h"

namespace Kestrova::Vortane::Game {
namespace {

constexpr std::string_view amazonResponse = "amazon_ad_response";
constexpr std::string_view amazonError = "amazon_ad_error";
/// The size of the bidder's video slot, in points.
constexpr int videoWidth = 320;
constexpr int videoHeight = 480;

std::string AdText(const Sdk::MaxAdInfo& info) {
    return Engine::Format("{0} ({1}, {2})", info.adUnitId, info.networkName, info.placement);
}

}  // namespace

// Does nothing when no show is pending, so a late or repeated callback is harmless here. The slot
// is emptied before the result is set, so code resumed by it sees no pending show and may begin
// another.
void ApplovinAdStatus::AdWatchIsOverWithResult(Sdk::AdWatchResult result) {
    if (currentlyShownAd) {
        std::exchange(currentlyShownAd, std::nullopt)->SetResult(result);
    }
}

// Replaces whatever source was held, so an earlier show has to be ended first, as Show does;
// otherwise its caller would never get a result.
Engine::Task<Sdk::AdWatchResult> ApplovinAdStatus::BeginShow() {
    currentlyShownAd.emplace();
    return currentlyShownAd->GetTask();
}

// Turns the SDK's callback data into the game's revenue record. The network and currency are fixed
// for this adapter, and the country is read from the SDK's configuration at the time of the
// payment.
void ApplovinMaxRevenueTracker::Track(const Sdk::MaxAdInfo& info, Sdk::AdFormat format) {
    Track(Sdk::AdRevenueInfo(std::string(network), info.networkName, info.placement, info.creativeId, info.adUnitId,
                             info.networkPlacement, format, info.revenue, std::string(currency),
                             sdk->GetConfiguration().countryCode));
}

void ApplovinMaxRevenueTracker::Track(const Sdk::AdRevenueInfo& info) {
    RevenueReceived.Raise(info);
}

// Doubles with each attempt: 1 gives 2 seconds, 2 gives 4, 3 gives 8, each limited by maxDelay.
// The clamp stops the shift at 1 << 6 = 64, so a long run of failures cannot overflow it.
int ApplovinMaxFullScreenProvider::RetryDelay(int attempt) {
    return std::min(1 << std::clamp(attempt, 0, 6), maxDelay);
}

// To be called once, after the SDK has initialized: each call would add the handlers again, and it
// starts loading at once. The handlers are in place before Load, so its answer is not missed.
void ApplovinMaxFullScreenProvider::Start(std::string unitId, std::string amazonId) {
    adUnitId = std::move(unitId);
    amazonAdId = std::move(amazonId);
    Sdk::MaxFullScreenCallbacks& callbacks = sdk->Callbacks(format);
    callbacks.Loaded.Add(this, &ApplovinMaxFullScreenProvider::OnLoaded);
    callbacks.LoadFailed.Add(this, &ApplovinMaxFullScreenProvider::OnLoadFailed);
    callbacks.DisplayFailed.Add(this, &ApplovinMaxFullScreenProvider::OnDisplayFailed);
    callbacks.Displayed.Add(this, &ApplovinMaxFullScreenProvider::OnDisplayed);
    callbacks.Hidden.Add(this, &ApplovinMaxFullScreenProvider::OnHidden);
    callbacks.Clicked.Add(this, &ApplovinMaxFullScreenProvider::OnClicked);
    callbacks.RewardReceived.Add(this, &ApplovinMaxFullScreenProvider::OnRewardReceived);
    callbacks.RevenuePaid.Add(this, &ApplovinMaxFullScreenProvider::OnRevenuePaid);
    Load();
}

void ApplovinMaxFullScreenProvider::Load() {
    // The flag is cleared as the first load begins, so only that one asks for a bid and every
    // later load goes straight to the SDK.
    if (!std::exchange(isFirstLoad, false)) {
        sdk->Load(format, adUnitId);
        return;
    }
    bidding->LoadVideoBid(
        amazonAdId, videoWidth, videoHeight,
        [this](const std::string& response) {
            // The bid's answer has to be attached before the load that is meant to use it.
            sdk->SetLocalExtraParameter(format, adUnitId, amazonResponse, response);
            sdk->Load(format, adUnitId);
        },
        [this](const std::string& error) {
            // A failed bid is passed on as well and the load still follows, so the ad does not
            // depend on the bidder.
            sdk->SetLocalExtraParameter(format, adUnitId, amazonError, error);
            sdk->Load(format, adUnitId);
        });
}

Engine::FireAndForget ApplovinMaxFullScreenProvider::LoadAfter(int seconds) {
    // Real time: the retries do not slow down with the game.
    co_await Engine::Seconds(seconds);
    Load();
}

// The id is empty until Start, so a provider that was never started reports no ad.
bool ApplovinMaxFullScreenProvider::IsReady() const {
    return sdk->IsInitialized() && !adUnitId.empty() && sdk->IsReady(format, adUnitId);
}

// Ends a show that is still pending as Closed, so its caller is released before the single slot is
// used again. With no ad ready it answers NotAvailable at once and leaves no show pending.
Engine::Task<Sdk::AdWatchResult> ApplovinMaxFullScreenProvider::Show(std::string placement) {
    if (status->HasPendingShow()) {
        if (IsRewarded()) {
            Engine::Log::Error(
                "ShowRewardedAd called, but currently shown ad is supposedly not over yet. Closing "
                "previous.");
        }
        status->AdWatchIsOverWithResult(Sdk::AdWatchResult::Closed);
    }
    if (!IsReady()) {
        return Engine::FromResult(Sdk::AdWatchResult::NotAvailable);
    }
    sdk->Show(format, adUnitId, placement);
    Engine::Task<Sdk::AdWatchResult> pending = status->BeginShow();
    // Readiness is asked again after the show, so listeners learn whether another ad can follow.
    RaiseAvailability(IsReady());
    return pending;
}

void ApplovinMaxFullScreenProvider::OnLoaded(const Sdk::MaxAdInfo& info) {
    RaiseAvailability(IsReady());
    Engine::Log::Info("{0} is loaded: {1}", IsRewarded() ? "Rewarded" : "Interstitial", AdText(info));
    // A success resets the back-off, so the next failure starts again from the shortest delay.
    attemptLoad = 0;
}

void ApplovinMaxFullScreenProvider::OnLoadFailed(const std::string& unitId, const Sdk::MaxError& error) {
    Engine::Log::Warning(
        IsRewarded() ? "Failed to load rewarded: {0}. Error : {1}" : "Failed to load interstitial: {0}. Error: {1}",
        unitId, error.message);
    // Counted before the delay is computed, so the first failure waits as attempt 1 and not as
    // attempt 0.
    ++attemptLoad;
    LoadAfter(RetryDelay(attemptLoad));
}

void ApplovinMaxFullScreenProvider::OnClicked(const Sdk::MaxAdInfo& info) {
    Engine::Log::Info("{0} is clicked: {1}", GetLogName(), AdText(info));
    status->WatchResult = Sdk::AdWatchResult::Clicked;
}

void ApplovinMaxFullScreenProvider::OnRewardReceived(const Sdk::MaxAdInfo& info) {
    Engine::Log::Info("Reward is received: {0}", AdText(info));
    // Replaces only Closed, so a click recorded before the reward stays the result.
    if (status->WatchResult == Sdk::AdWatchResult::Closed) {
        status->WatchResult = Sdk::AdWatchResult::Watched;
    }
}

void ApplovinMaxFullScreenProvider::OnDisplayed(const Sdk::MaxAdInfo& info) {
    if (IsRewarded()) {
        Engine::Log::Info("Rewarded is displayed: {0}", AdText(info));
    }
}

void ApplovinMaxFullScreenProvider::OnHidden(const Sdk::MaxAdInfo& info) {
    Engine::Log::Info("{0} is dismissed: {1}", GetLogName(), AdText(info));
    // An interstitial has no reward callback, so being hidden without a click counts as Watched. A
    // rewarded ad hidden without its reward stays Closed.
    if (!IsRewarded() && status->WatchResult == Sdk::AdWatchResult::Closed) {
        status->WatchResult = Sdk::AdWatchResult::Watched;
    }
    // The next ad is requested before the waiting caller is resumed.
    Load();
    status->AdWatchIsOverWithResult(status->WatchResult);
    // Set back so that this ad's outcome does not carry over to the next one.
    status->WatchResult = Sdk::AdWatchResult::Closed;
}

// A display that fails still has to complete the pending show, or its caller would keep waiting
// with the game's sound muted. Both kinds end as Closed and request a new ad.
void ApplovinMaxFullScreenProvider::OnDisplayFailed(const Sdk::MaxAdInfo& info, const Sdk::MaxError& error) {
    if (IsRewarded()) {
        Engine::Log::Warning("Failed to display rewarded: {0}. Error : {1}", info.adUnitId, error.message);
        status->AdWatchIsOverWithResult(Sdk::AdWatchResult::Closed);
        Load();
    } else {
        Engine::Log::Warning("Failed to display interstitial: {0}. Error: {1}", AdText(info), error.message);
        Load();
        status->AdWatchIsOverWithResult(Sdk::AdWatchResult::Closed);
    }
    status->WatchResult = Sdk::AdWatchResult::Closed;
}

void ApplovinMaxFullScreenProvider::OnRevenuePaid(const Sdk::MaxAdInfo& info) {
    revenueTracker->Track(info, GetAdFormat());
}

// The placement plays no part: one ad unit serves them all, and the facade has asked the game's
// own capping before.
bool ApplovinMaxInterstitialProvider::HasInterstitialAndNotCapped(std::string_view /*placement*/) {
    return IsReady();
}

Engine::Task<Sdk::AdWatchResult> ApplovinMaxInterstitialProvider::ShowInterstitialAd(std::string placement) {
    return Show(std::move(placement));
}

bool ApplovinMaxRewardedProvider::HasRewardedVideoAndNotCapped(std::string_view /*placement*/) {
    return IsReady();
}

Engine::Task<Sdk::AdWatchResult> ApplovinMaxRewardedProvider::ShowRewardedAd(std::string placement) {
    return Show(std::move(placement));
}

// Most handlers only log; the revenue handler reports payments under the banner format, as the
// SDK's data carries none here.
void ApplovinMaxBannerProvider::Start(std::string adUnitId, std::string amazonAdId) {
    bannerAdUnitId = std::move(adUnitId);
    amazonBannerId = std::move(amazonAdId);
    Sdk::MaxBannerCallbacks& callbacks = sdk->bannerCallbacks;
    callbacks.Loaded.Add(this,
                         [](const Sdk::MaxAdInfo& info) { Engine::Log::Info("Banner is loaded: {0}", AdText(info)); });
    callbacks.LoadFailed.Add(this, [](const std::string& unitId, const Sdk::MaxError& error) {
        Engine::Log::Warning("Failed to load banner: {0}, Error : {1}", unitId, error.message);
    });
    callbacks.Clicked.Add(this,
                          [](const Sdk::MaxAdInfo& info) { Engine::Log::Info("Banner is clicked {0}", AdText(info)); });
    callbacks.Collapsed.Add(
        this, [](const Sdk::MaxAdInfo& info) { Engine::Log::Info("Banner is collapsed {0}", AdText(info)); });
    callbacks.Expanded.Add(
        this, [](const Sdk::MaxAdInfo& info) { Engine::Log::Info("Banner is expanded {0}", AdText(info)); });
    callbacks.RevenuePaid.Add(
        this, [this](const Sdk::MaxAdInfo& info) { revenueTracker->Track(info, Sdk::AdFormat::Banner); });
    Load();
}

void ApplovinMaxBannerProvider::Load() {
    // The first call finds the flag false and has nothing to destroy; a repeated one drops the
    // earlier fetch before asking for a new bid.
    if (std::exchange(hasBidRequest, true)) {
        bidding->DestroyBannerFetch();
    }
    bidding->LoadBannerBid(
        amazonBannerId,
        [this](const std::string& response) {
            sdk->SetBannerLocalExtraParameter(bannerAdUnitId, amazonResponse, response);
            Create();
        },
        [this](const std::string& error) {
            sdk->SetBannerLocalExtraParameter(bannerAdUnitId, amazonError, error);
            Create();
        });
}

// Runs after either answer of the bidder, once its parameter is set. The colour's alpha of 0
// leaves the area behind the banner transparent.
void ApplovinMaxBannerProvider::Create() {
    sdk->CreateBanner(bannerAdUnitId);
    sdk->SetBannerBackgroundColor(bannerAdUnitId, {0.0F, 0.0F, 0.0F, 0.0F});
}

void ApplovinMaxBannerProvider::ShowBanner() {
    sdk->ShowBanner(bannerAdUnitId);
}

void ApplovinMaxBannerProvider::HideBanner() {
    sdk->HideBanner(bannerAdUnitId);
}

void ApplovinMaxInitializer::Start() {
    const std::shared_ptr<const AppLovinMaxSettings> settings =
        Engine::Resources::Load<AppLovinMaxSettings>(AppLovinMaxSettings::path);
    // Without settings or a key the SDK is not started and no provider gets an id, so full-screen
    // shows answer NotAvailable.
    if (!settings || settings->SdkKey.empty()) {
        return;
    }
    const PlatformAdUnitIds& ids = settings->CurrentPlatformAdUnitIds();
    amazonAppId = settings->AmazonAppId;
    // The ids are copied into members because they are used only in the later callback, when these
    // settings may have been released.
    adUnitIds = {{Sdk::AdFormat::Interstitial, ids.Interstitial},
                 {Sdk::AdFormat::Rewarded, ids.Rewarded},
                 {Sdk::AdFormat::Banner, ids.Banner}};
    amazonAdIds = {{Sdk::AdFormat::Interstitial, ids.AmazonInterstitial},
                   {Sdk::AdFormat::Rewarded, ids.AmazonRewarded},
                   {Sdk::AdFormat::Banner, ids.AmazonBanner}};
    // Subscribed before InitializeSdk, so the event cannot come before its handler.
    sdk->SdkInitialized.Add(this, &ApplovinMaxInitializer::OnSdkInitialized);
    sdk->SetSdkKey(settings->SdkKey);
    sdk->InitializeSdk();
}

void ApplovinMaxInitializer::OnSdkInitialized(const Sdk::MaxSdkConfiguration& /*configuration*/) {
    sdk->SetUserId(resettableDeviceId->GetValue());
    // The bidder has to be set up before the providers start, since each of them asks for a bid
    // straight away.
    bidding->Initialize(amazonAppId);
    bidding->SetMediationNetworkMax();
    const std::array<IAdProvider*, 3> adProviders{&*interstitial, &*rewarded, &*banner};
    for (IAdProvider* provider : adProviders) {
        provider->Start(adUnitIds[provider->GetAdFormat()], amazonAdIds[provider->GetAdFormat()]);
    }
}

}  // namespace Kestrova::Vortane::Game
