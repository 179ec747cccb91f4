/*
 * Carries the moving parts of the result windows: numbers that count up, buttons that trade a
 * rewarded ad for coins or a skipped level, confetti, and the cells of the roulette. Both ad
 * buttons follow one pattern: check that an ad is ready, set a flag against further clicks, wait
 * for the ad, and act only if it was watched. The coins button then calls its window's Next, while
 * the skip button fires a signal and leaves the level's end to the listeners. The confetti is
 * started by a signal too, whereas a cell waits for its caller to play it.
 */
#include "game/ui/windows/result_elements.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/advertiser.h"
#include "game/common/game_signals.h"
#include "game/common/level_counters.h"
#include "game/common/level_signals.h"
#include "game/sound/vortane_sounds.h"
#include "game/ui/windows/level_windows.h"
#include "sdk/ads/ad_watch_result.h"

namespace Kestrova::Vortane::Game {

void CountUpView::Describe(Engine::TypeBuilder<CountUpView>& type) {
    type.Field("ease", &CountUpView::ease)
        .Field("duration", &CountUpView::duration)
        .Field("counter", &CountUpView::counter);
}

void CountUpView::Start() {
    count = ReadCount();
    lastCount = 0.0F;
    // Without this the label would keep its earlier text until the tween's first step.
    Show(0.0F);
    // Each step closes the rest of the way by the eased share, so that the last step lands on the count exactly.
    Engine::Tween::Value(0.0F, 1.0F, duration,
                         [this](float step) {
                             // Example for a count of 100: steps of 0.5, 0.6 and 1 give 50, then
                             // 50 + 0.6 * 50 = 80, then 100. The number thus runs ahead of the
                             // plain eased share. The clamp keeps an ease that overshoots 1 from
                             // pushing it past the count.
                             lastCount += std::clamp(step, 0.0F, 1.0F) * (static_cast<float>(count) - lastCount);
                             Show(lastCount);
                         })
        .SetEase(ease)
        .SetTarget(*this);
}

void CountUpView::Show(float value) {
    if (Engine::Text* label = counter.Get()) {
        label->SetText(Engine::Format("x {0}", Engine::RoundToInt(value)));
    }
}

void CoinsCountView::Describe(Engine::TypeBuilder<CoinsCountView>& type) {
    // The base is described as well, so that this view keeps the ease, duration and counter
    // fields.
    type.Base<CountUpView>().Inject(&CoinsCountView::levelCoinsCounter);
}

int CoinsCountView::ReadCount() const {
    return levelCoinsCounter->Calculate();
}

void EnemiesCountView::Describe(Engine::TypeBuilder<EnemiesCountView>& type) {
    type.Base<CountUpView>().Inject(&EnemiesCountView::killedEnemiesCounter);
}

int EnemiesCountView::ReadCount() const {
    return killedEnemiesCounter->CurrentKilledEnemiesAmount();
}

void MultipliedCoinsButton::Describe(Engine::TypeBuilder<MultipliedCoinsButton>& type) {
    type.Inject(&MultipliedCoinsButton::levelCoinsCounter)
        .Inject(&MultipliedCoinsButton::advertiser)
        .Field("multiplayer", &MultipliedCoinsButton::multiplayer)
        .Field("levelCompletedWindow", &MultipliedCoinsButton::levelCompletedWindow)
        .Method("AddMultipliedCoins", &MultipliedCoinsButton::AddMultipliedCoins)
        .Method("AddMultipliedLevelCoins", &MultipliedCoinsButton::AddMultipliedLevelCoins);
}

Engine::FireAndForget MultipliedCoinsButton::AddMultipliedCoins() {
    if (adPending || !advertiser->HasRewardedVideoAndNotCapped(placement)) {
        co_return;
    }
    // Set before the wait and cleared straight after it: a second click during the ad returns at
    // the top, and an unwatched ad leaves the button usable for another try.
    adPending = true;
    const Sdk::AdWatchResult result = co_await advertiser->ShowRewardedAd(std::string(placement));
    adPending = false;
    if (Sdk::IsWatched(result)) {
        AddMultipliedLevelCoins();
    }
}

void MultipliedCoinsButton::AddMultipliedLevelCoins() {
    // Looked up only now, after the ad, because the window may have gone in the meantime. Without
    // it the level could not be moved on, so nothing is paid either.
    LevelCompletedWindow* window = levelCompletedWindow.Get();
    if (window == nullptr) {
        Engine::Log::Error("The multiplied coins button \"{0}\" has no levelCompletedWindow: it pays nothing.",
                           GetObject().GetName());
        return;
    }
    // The window has been left another way while the ad ran: its coins are paid already.
    if (window->IsClosing()) {
        return;
    }
    // The payment comes before Next, which marks the window as closing and completes the level;
    // coins added afterwards would come too late for it.
    levelCoinsCounter->ApplyMultiplied(multiplayer);
    window->Next();
}

void SkipButton::Describe(Engine::TypeBuilder<SkipButton>& type) {
    type.Inject(&SkipButton::advertiser)
        .Inject(&SkipButton::signalBus)
        .Field("scaleAnimation", &SkipButton::scaleAnimation)
        .Field("scaleAnimationId", &SkipButton::scaleAnimationId)
        .Method("Skip", &SkipButton::Skip)
        .Method("Hide", &SkipButton::Hide);
}

void SkipButton::Created() {
    // Asked once, at creation; this class does not show the button again if an ad becomes ready
    // later. Skip asks anew, since an ad that was ready here may be gone by the time of the click.
    if (!advertiser->HasRewardedVideoAndNotCapped(placement)) {
        GetObject().SetActive(false);
    }
}

Engine::FireAndForget SkipButton::Skip() {
    if (isClosing || !advertiser->HasRewardedVideoAndNotCapped(placement)) {
        co_return;
    }
    isClosing = true;
    const Sdk::AdWatchResult result = co_await advertiser->ShowRewardedAd(std::string(placement));
    if (Sdk::IsWatched(result)) {
        // Returns with isClosing still true, so one button fires this signal at most once.
        signalBus->Fire<OnRewardedAdSkipLevelWatched>();
        co_return;
    }
    RestartPulse();
    // Hide may have run during the ad. In that case hidden is true and the button stays closed;
    // otherwise this gives false and the next click may start an ad again.
    isClosing = hidden;
}

void SkipButton::Hide() {
    hidden = true;
    isClosing = true;
}

void SkipButton::RestartPulse() {
    // The reference only leads to the object. Each tween animation on that object whose id equals
    // scaleAnimationId restarts, several of them if they share the id, and the others are left
    // alone.
    const Engine::TweenAnimation* animation = scaleAnimation.Get();
    if (animation == nullptr) {
        return;
    }
    for (Engine::TweenAnimation* pulse : animation->GetObject().GetComponents<Engine::TweenAnimation>()) {
        if (pulse->id == scaleAnimationId) {
            pulse->Restart();
        }
    }
}

void LevelCompletedEffectsController::Describe(Engine::TypeBuilder<LevelCompletedEffectsController>& type) {
    type.Inject(&LevelCompletedEffectsController::signalBus)
        .Field("confettiEffects", &LevelCompletedEffectsController::confettiEffects);
}

void LevelCompletedEffectsController::Start() {
    signalBus->Subscribe<LevelCompletedProgressBarFilled>(this, &LevelCompletedEffectsController::Play);
}

void LevelCompletedEffectsController::Destroyed() {
    // The bus is tested here, so destruction passes quietly without one. Object and method must be
    // the same pair that Start subscribed.
    if (Engine::SignalBus* bus = signalBus.Get()) {
        bus->Unsubscribe<LevelCompletedProgressBarFilled>(this, &LevelCompletedEffectsController::Play);
    }
}

void LevelCompletedEffectsController::Play() {
    for (const Engine::Ref<Engine::ParticleSystem>& effect : confettiEffects) {
        if (Engine::ParticleSystem* confetti = effect.Get()) {
            confetti->Play();
        }
    }
}

void RewardView::Describe(Engine::TypeBuilder<RewardView>& type) {
    type.Inject(&RewardView::sounds)
        .Field("back", &RewardView::back)
        .Field("PossibleRewardIds", &RewardView::PossibleRewardIds)
        .Field("Count", &RewardView::Count)
        .Field("onRewardHighlightedSoundId", &RewardView::onRewardHighlightedSoundId)
        .Field("OnRewardGivenSoundId", &RewardView::OnRewardGivenSoundId);
}

void RewardView::ResetAnimation() {
    Engine::Image* image = back.Get();
    if (image == nullptr) {
        return;
    }
    Engine::Color color = image->GetColor();
    color.a = 0.0F;
    image->SetColor(color);
    // Ends the fade-out kept from an earlier pass; left running, it would go on writing its alpha
    // over the next fade-in.
    tween.Kill();
}

Engine::Task<> RewardView::PlayAnimation(float time, bool isNext) {
    if (!back) {
        co_return;
    }
    ResetAnimation();
    // The caller waits for this fade only: a time of 3 gives 3 / 10 = 0.3 s. The sound follows at
    // full light.
    co_await FadeBack(1.0F, time / 10.0F);
    PlaySounds(isNext);
    if (isNext) {
        // Not awaited, so the next cell can light up while this one goes dark. It is kept in tween
        // so that ResetAnimation can kill it.
        tween = FadeBack(0.0F, time / 10.0F);
    }
}

void RewardView::PlaySounds(bool isNext) {
    sounds->TryPlayAndHaptic(isNext ? onRewardHighlightedSoundId : OnRewardGivenSoundId);
}

// Needs back to be set, which PlayAnimation checks before it calls. The fade starts from the alpha
// found at the call, so after ResetAnimation it starts from 0.
Engine::Tween RewardView::FadeBack(float alpha, float seconds) {
    Engine::Image* image = back.Get();
    return Engine::Tween::Value(image->GetColor().a, alpha, seconds,
                                [image](float value) {
                                    // The colour is read afresh at each step, so a change to its
                                    // other channels during the fade survives.
                                    Engine::Color color = image->GetColor();
                                    color.a = value;
                                    image->SetColor(color);
                                })
        .SetTarget(*image);
}

}  // namespace Kestrova::Vortane::Game
