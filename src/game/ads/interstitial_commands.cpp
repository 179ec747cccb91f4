/*
 * Implements the chain steps that play interstitials and that show or hide the banner through the
 * facade. An interstitial step checks the level, locks its chain, asks the facade whether an ad
 * may play, and then leaves the unlocking to a coroutine that awaits the ad.
 */
#include "game/ads/interstitial_commands.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/async/fire_and_forget.h"
#include "engine/core/enum_names.h"
#include "game/ads/ad_config.h"
#include "game/ads/advertiser.h"
#include "game/common/level.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Lets the chain go on however the wait for the ad ends, also when it is cancelled.
class UnlockOnExit {
public:
    // The function must not be empty, since the destructor calls it unconditionally.
    explicit UnlockOnExit(std::function<void()> unlock) : unlock(std::move(unlock)) {}
    UnlockOnExit(const UnlockOnExit&) = delete;
    UnlockOnExit& operator=(const UnlockOnExit&) = delete;
    ~UnlockOnExit() { unlock(); }

private:
    std::function<void()> unlock;
};

// Takes its text and callback by value because Run returns while the ad is still on screen. The
// guard lives in the coroutine and unlocks when that ends; the ad's result is ignored, so the
// chain goes on however it turned out.
Engine::FireAndForget ShowThenUnlock(IAdvertiser* advertiser, std::string placement, std::function<void()> unlock) {
    const UnlockOnExit unlocking(std::move(unlock));
    co_await advertiser->ShowInterstitialAd(std::move(placement));
}

}  // namespace

std::string_view GetDescription(AdvertisingPlacement placement) {
    switch (placement) {
        case AdvertisingPlacement::CompleteInterstitial:
            return "Level_Complete";
        case AdvertisingPlacement::FailInterstitial:
            return "Level_Fail";
    }
    // Reached only by a value outside the two above, such as one cast from a number.
    return Engine::EnumName(placement);
}

void PerformInterstitialCommand::Run() {
    // The starting level itself counts: with LevelToShowAd at 5, level 4 returns here and level 5
    // goes on.
    if (levelProvider->GetCurrentLevelNumber() < interstitialConfig->General.LevelToShowAd) {
        return;
    }
    Lock();
    std::string placement(GetDescription(GetPlacement()));
    // The facade's show does not check the capping or the switch itself, so this question has to
    // come first, with the same placement text.
    if (!advertiser->HasInterstitialAndNotCapped(placement)) {
        Unlock();
        return;
    }
    ShowThenUnlock(&*advertiser, std::move(placement), GetUnlock());
}

void ShowBannerCommand::Run() {
    advertiser->ShowBanner();
}

void HideBannerCommand::Run() {
    advertiser->HideBanner();
}

}  // namespace Kestrova::Vortane::Game
