/*
 * Implements the facade that stands between the game and the mediation's providers. Initialize
 * starts the mediation, passes its events on and starts a poll that runs once per period. A
 * full-screen show runs in a fixed order: mute the sound, ask the provider, fire the started
 * signal, await the result, give the sound back, record the result, fire the watched signal. The
 * no-ads flag stops interstitials and the banner at their entry, while rewarded ads do not consult
 * it.
 */
#include "game/ads/advertiser.h"

#include <utility>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "game/ads/ad_signals.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Keeps the game's sound muted while it lives, so that an ad that never ends in the ordinary way, cancelled or
/// failed, still gives the sound back.
class MutedSound {
public:
    // Keeps a plain pointer, so the sounds object has to outlive the guard.
    explicit MutedSound(Framework::ISounds& sounds) : sounds(&sounds) { sounds.Mute(); }
    MutedSound(const MutedSound&) = delete;
    MutedSound& operator=(const MutedSound&) = delete;
    ~MutedSound() { Release(); }

    // Emptying the pointer first makes each Mute answered by exactly one Unmute: after an early
    // Release the destructor finds null and does nothing.
    void Release() {
        if (Framework::ISounds* muted = std::exchange(sounds, nullptr)) {
            muted->Unmute();
        }
    }

private:
    Framework::ISounds* sounds;
};

// Gives back the caller's placement, or logs an error and falls back to the generic name, so that
// the provider, the history and the signals all get the same text that is not empty.
std::string PlacementOr(std::string placement, std::string_view generic) {
    if (placement.empty()) {
        Engine::Log::Error("Placement was not set, using generic");
        return std::string(generic);
    }
    return placement;
}

}  // namespace

void Advertiser::Describe(Engine::TypeBuilder<Advertiser>& type) {
    type.Inject(&Advertiser::adDisabler)
        .Inject(&Advertiser::platformInitializer)
        .Inject(&Advertiser::revenueEventTracker)
        .Inject(&Advertiser::interstitialAdProvider)
        .Inject(&Advertiser::rewardedAdProvider)
        .Inject(&Advertiser::bannerAdProvider)
        .Inject(&Advertiser::adsInfoProvider)
        .Inject(&Advertiser::coroutineProvider)
        .Inject(&Advertiser::sounds)
        .Inject(&Advertiser::interstitialsAvailability)
        .Inject(&Advertiser::adCapping)
        .Inject(&Advertiser::signalBus);
}

void Advertiser::Initialize() {
    platformInitializer->Start();
    rewardedAdProvider->RewardedAdAvailabilityChanged.Add(
        this, [this](bool available) { OnRewardedVideoAvailabilityChanged(available); });
    interstitialAdProvider->InterstitialAdAvailabilityChanged.Add(
        this, [this](bool available) { InterstitialAdAvailabilityChanged.Raise(available); });
    // The facade's listeners hear a record of their own, not the tracker's.
    revenueEventTracker->RevenueReceived.Add(
        this, [this](const Sdk::AdRevenueInfo& info) { RevenueReceived.Raise(Sdk::AdRevenueInfo(info)); });
    // The poll works on a plain pointer to this facade, which therefore has to live as long as the
    // coroutine runs.
    coroutineProvider->StartCoroutine([this](Engine::CoroutineOwner& owner) { return PollAvailability(owner, this); });
}

void Advertiser::OnRewardedVideoAvailabilityChanged(bool available) {
    RewardedAdAvailabilityChanged.Raise(available);
}

// Catches changes of readiness that come without an event: the fake rewarded provider, for one,
// only flips a flag, and its listeners learn of it here within about one period. When a provider
// does raise its event, listeners can hear the same value twice, once relayed and once from here.
Engine::Routine Advertiser::PollAvailability(Engine::CoroutineOwner& owner, Advertiser* advertiser) {
    (void)owner;
    // The starting state is the baseline, so the first pass raises nothing; listeners that need
    // the state at the start have to ask HasRewardedVideos.
    bool last = advertiser->rewardedAdProvider->HasRewardedVideos();
    while (true) {
        const bool now = advertiser->rewardedAdProvider->HasRewardedVideos();
        if (now != last) {
            last = now;
            advertiser->RewardedAdAvailabilityChanged.Raise(now);
        }
        // The flag can be set while a banner is on screen, so it is looked at on every pass.
        // HideBanner is then called again each period, and a banner provider has to accept that,
        // also when no banner was ever shown.
        if (advertiser->adDisabler->ShouldDisableAds()) {
            advertiser->HideBanner();
        }
        co_await Engine::Seconds(availabilityPollSeconds);
    }
}

// The conditions are asked in turn and stop at the first that fails, so the mediation is asked
// only when the game's own rules already allow the ad.
bool Advertiser::HasInterstitialAndNotCapped(std::string_view placement) {
    return !adCapping->IsCapped(placement) && interstitialsAvailability->IsAvailable() &&
           interstitialAdProvider->HasInterstitialAndNotCapped(placement);
}

Engine::Task<Sdk::AdWatchResult> Advertiser::ShowInterstitialAd(std::string placement) {
    // Leaves before the sound is muted: a disabled interstitial gets neither a history entry nor a
    // signal.
    if (adDisabler->ShouldDisableAds()) {
        co_return Sdk::AdWatchResult::Disabled;
    }
    placement = PlacementOr(std::move(placement), genericInterstitial);
    MutedSound muted(*sounds);
    const Engine::Task<Sdk::AdWatchResult> showing = interstitialAdProvider->ShowInterstitialAd(placement);
    signalBus->Fire(InterstitialAdStarted{placement});
    // If the wait throws or is cancelled, nothing below runs, so the show is not recorded or
    // announced as watched; the guard's destructor still unmutes.
    const Sdk::AdWatchResult result = co_await showing;
    // Released before the history and the signal, so that listeners already run with the sound
    // restored. Waiting for the destructor would keep it muted through their work.
    muted.Release();
    adsInfoProvider->RegisterAdWatch(placement, result);
    signalBus->Fire(InterstitialAdWatched{placement, result});
    co_return result;
}

bool Advertiser::HasRewardedVideos() {
    return rewardedAdProvider->HasRewardedVideos();
}

bool Advertiser::HasRewardedVideoAndNotCapped(std::string_view placement) {
    return rewardedAdProvider->HasRewardedVideoAndNotCapped(placement);
}

// Follows the steps of ShowInterstitialAd but without the no-ads check, because players who
// switched ads off can still ask for a reward. The result is passed on as it came, so NotAvailable
// and Closed reach the caller too.
Engine::Task<Sdk::AdWatchResult> Advertiser::ShowRewardedAd(std::string placement) {
    placement = PlacementOr(std::move(placement), genericRewarded);
    MutedSound muted(*sounds);
    const Engine::Task<Sdk::AdWatchResult> showing = rewardedAdProvider->ShowRewardedAd(placement);
    signalBus->Fire(RewardedAdStarted{placement});
    const Sdk::AdWatchResult result = co_await showing;
    muted.Release();
    adsInfoProvider->RegisterAdWatch(placement, result);
    signalBus->Fire(RewardedAdWatched{placement, result});
    co_return result;
}

void Advertiser::ShowBanner() {
    const std::string placement(bannerPlacement);
    if (adDisabler->ShouldDisableAds()) {
        // The request is announced even when it is refused, so listeners can tell a refused banner
        // from one that was never asked for.
        signalBus->Fire(BannerRequested{placement, false});
        return;
    }
    signalBus->Fire(BannerRequested{placement, true});
    bannerAdProvider->ShowBanner();
    // A banner has no end to await, so both signals follow the provider's call directly, in this
    // order.
    signalBus->Fire(BannerStarted{placement});
    signalBus->Fire(BannerWatched{placement});
}

void Advertiser::HideBanner() {
    bannerAdProvider->HideBanner();
}

}  // namespace Kestrova::Vortane::Game
