/*
 * Runs a window that trades a watched ad for a weapon shown by a roulette. Start fixes the weapon
 * and the tile that stands for it, so the roll only plays out a result that is already known. The
 * idle loop, the ad and the roll are coroutines that share the window's flags: needToPlayIdle lets
 * the idle loop end, and closingAnnounced tells the others that the window is being left. TryTake
 * leads through GiveReward and PlayRoulette to Close, and BeforeClosing then reports the end of
 * the level.
 */
#include "game/ui/windows/weapon_reward_window.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/platform/application.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "game/ads/advertiser.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/game_signals.h"
#include "game/common/level_signals.h"
#include "game/levels/reward/rewarded_weapons_queue.h"
#include "game/ui/windows/result_elements.h"

namespace Kestrova::Vortane::Game {

void WeaponRewardWindow::Describe(Engine::TypeBuilder<WeaponRewardWindow>& type) {
    type.Base<Framework::Window>()
        .Inject(&WeaponRewardWindow::advertiser)
        .Inject(&WeaponRewardWindow::rewardedQueueProvider)
        .Inject(&WeaponRewardWindow::craftedWeaponsStorage)
        .Inject(&WeaponRewardWindow::signalBus)
        .Field("delayBetweenItemHighlightInIdle", &WeaponRewardWindow::delayBetweenItemHighlightInIdle)
        .Field("animationTime", &WeaponRewardWindow::animationTime)
        .Field("startSpeed", &WeaponRewardWindow::startSpeed)
        .Field("idleSpeed", &WeaponRewardWindow::idleSpeed)
        .Field("endSpeed", &WeaponRewardWindow::endSpeed)
        .Field("ease", &WeaponRewardWindow::ease)
        .Field("rewardViews", &WeaponRewardWindow::rewardViews)
        .Field("getButton", &WeaponRewardWindow::getButton)
        .Field("skipButton", &WeaponRewardWindow::skipButton)
        .Field("getButtonScaleAnimation", &WeaponRewardWindow::getButtonScaleAnimation)
        .Field("getButtonScaleAnimationId", &WeaponRewardWindow::getButtonScaleAnimationId)
        .Method("TryTake", &WeaponRewardWindow::TryTake);
}

void WeaponRewardWindow::Start() {
    idle = PlayIdle();
    SetGetPressable(RewardedAvailable());
    targetId = rewardedQueueProvider->GetNextWeaponId();
    result = -1;
    // The first tile that lists the weapon wins: if tiles 2 and 5 both list it, result is 2.
    for (std::size_t index = 0; index < rewardViews.size(); ++index) {
        const RewardView* view = rewardViews[index].Get();
        if (view != nullptr && std::ranges::find(view->PossibleRewardIds, targetId) != view->PossibleRewardIds.end()) {
            result = static_cast<int>(index);
            break;
        }
    }
    if (result < 0) {
        Engine::Log::Error(
            "No tile of the weapon reward window \"{0}\" lists the weapon \"{1}\": the roulette stops "
            "where its slow-down ends.",
            GetWindowName(), targetId);
    }
}

bool WeaponRewardWindow::RewardedAvailable() {
    return advertiser->HasRewardedVideoAndNotCapped(Placement);
}

void WeaponRewardWindow::SetGetPressable(bool pressable) {
    if (Engine::Button* button = getButton.Get()) {
        button->SetInteractable(pressable);
    }
}

// The counter may run past the last tile: with 5 tiles, counter 7 lights tile 2. The count is
// tested before the remainder is taken, since an empty list would mean a division by zero.
Engine::Task<> WeaponRewardWindow::Highlight(int counter, float time, bool isNext) {
    const int count = static_cast<int>(rewardViews.size());
    RewardView* view = count > 0 ? rewardViews[static_cast<std::size_t>(counter % count)].Get() : nullptr;
    // The lambda below takes the seconds as a parameter, not a capture: parameters are copied into
    // the coroutine, while captures would die with the temporary lambda.
    if (view == nullptr) {
        // Without a tile to light the step still takes its time, so that the loops go on at their pace.
        return [](float seconds) -> Engine::Task<> { co_await Engine::GameSeconds(seconds); }(time / 10.0F);
    }
    return view->PlayAnimation(time, isNext);
}

Engine::Routine WeaponRewardWindow::PlayIdle() {
    int counter = Engine::Application::Current().GetRandom().Range(0, 3);
    // The flag is tested between steps only, so a tile being lit and the pause after it run to
    // their end unless idle is stopped. With the default values a step is 3 / 10 = 0.3 s of
    // lighting and a 0.3 s pause.
    while (needToPlayIdle) {
        co_await Highlight(counter, idleSpeed, true);
        co_await Engine::Seconds(delayBetweenItemHighlightInIdle);
        ++counter;
    }
}

Engine::FireAndForget WeaponRewardWindow::TryTake() {
    // Switched off first, so that a second click cannot start another ad. Both ways back to
    // idling, no ad ready and an unwatched ad, switch it on again.
    SetGetPressable(false);
    if (closingAnnounced) {
        co_return;
    }
    if (!RewardedAvailable()) {
        SetGetPressable(true);
        co_return;
    }
    // After the ad, members may be touched only if this reference still finds the window, which is
    // why it is tested ahead of closingAnnounced.
    const Engine::Ref<WeaponRewardWindow> alive(*this);
    needToPlayIdle = false;
    const Sdk::AdWatchResult watched = co_await advertiser->ShowRewardedAd(std::string(Placement));
    // The window may have been left while the ad ran.
    if (alive.Get() == nullptr || closingAnnounced) {
        co_return;
    }
    // A click on the ad is no watch here.
    if (watched != Sdk::AdWatchResult::Watched) {
        RestartPulse();
        needToPlayIdle = true;
        // The old loop may still be inside a wait and would find the flag true again. Unless it is
        // stopped first, two loops would light tiles at once.
        idle.Stop();
        idle = PlayIdle();
        SetGetPressable(true);
        co_return;
    }
    // With both buttons gone, neither another ad nor a skip can be asked for during the roll.
    for (const Engine::Ref<Engine::Button>& button : {getButton, skipButton}) {
        if (Engine::Button* found = button.Get()) {
            found->GetObject().SetActive(false);
        }
    }
    idle.Stop();
    reward = GiveReward();
}

Engine::Routine WeaponRewardWindow::GiveReward() {
    co_await PlayRoulette();
    // Closed during the roll: BeforeClosing has already reported the level complete, and no weapon
    // is given.
    if (closingAnnounced) {
        co_return;
    }
    // Stored and registered ahead of the pause and of Close, so the weapon is there when
    // LevelCompleted fires, and a close during the pause does not lose it.
    craftedWeaponsStorage->AddNewWeapon(CraftedWeapon{targetId});
    rewardedQueueProvider->RegisterWeaponUse(targetId);
    // A second of real time: the routine's own waits would count game time.
    co_await []() -> Engine::Task<> { co_await Engine::Seconds(1.0); }();
    Close();
}

Engine::Task<> WeaponRewardWindow::PlayRoulette() {
    const Engine::Ref<WeaponRewardWindow> alive(*this);
    // The speeds are really durations: as the value grows from 1 to 5, lighting a tile goes from
    // 0.1 s to 0.5 s, and so the roll slows down.
    currentSpeed = startSpeed;
    slowedDown = false;
    speedTween =
        Engine::Tween::Value(startSpeed, endSpeed, animationTime, [this](float value) { currentSpeed = value; })
            .SetEase(ease)
            .OnComplete([this] { slowedDown = true; })
            .SetTarget(*this);
    const int count = static_cast<int>(rewardViews.size());
    int counter = 0;
    while (alive.Get() != nullptr) {
        // The slowedDown flag ends the roll even if the tween's last value falls just short of
        // endSpeed. Example with 8 tiles and result 2: if the slow-down ends at counter 21, on
        // tile 5, the roll goes on and stops at counter 26, as 26 % 8 = 2.
        const bool reachedEnd = slowedDown || currentSpeed >= endSpeed;
        // With no tile for the weapon the roulette stops on the tile that the slow-down reached.
        if (reachedEnd && (result < 0 || count == 0 || counter % count == result)) {
            break;
        }
        co_await Highlight(counter, currentSpeed, true);
        ++counter;
    }
    // The loop also ends when the window is gone, so this is tested again before members are used.
    // Passing false keeps the final tile lit.
    if (alive.Get() != nullptr) {
        co_await Highlight(counter, currentSpeed, false);
    }
}

void WeaponRewardWindow::RestartPulse() {
    const Engine::TweenAnimation* animation = getButtonScaleAnimation.Get();
    if (animation == nullptr) {
        return;
    }
    for (Engine::TweenAnimation* pulse : animation->GetObject().GetComponents<Engine::TweenAnimation>()) {
        if (pulse->id == getButtonScaleAnimationId) {
            pulse->Restart();
        }
    }
}

void WeaponRewardWindow::BeforeClosing() {
    Window::BeforeClosing();
    needToPlayIdle = false;
    // Each close runs this hook; the level is completed by the first only.
    if (closingAnnounced) {
        return;
    }
    // Set before the signals go out, so that a listener which closes the window again does not
    // fire them a second time.
    closingAnnounced = true;
    signalBus->Fire<WeaponRewardWindowClosing>();
    signalBus->Fire<LevelCompleted>();
}

void WeaponRewardWindow::Destroyed() {
    needToPlayIdle = false;
    idle.Stop();
    // The tween's callbacks write to members through a bare this, so it must not run on after the
    // window.
    speedTween.Kill();
}

}  // namespace Kestrova::Vortane::Game
