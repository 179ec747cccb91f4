#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Engine {
class Image;
class ParticleSystem;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class IAdvertiser;
class IKilledEnemiesCounter;
class ILevelCoinsCounter;
class LevelCompletedWindow;
class VortaneSounds;

/// A label that counts up once, as its window starts, from 0 to a number that a derived view reads, showing "x N".
/// Later changes of the number are not shown.
class CountUpView : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CountUpView>& type);

    Engine::Ease ease = Engine::Ease::OutQuad;
    /// Seconds of game time.
    float duration = 1.0F;
    Engine::Ref<Engine::Text> counter;

protected:
    virtual int ReadCount() const = 0;
    void Start() override;

private:
    void Show(float value);

    int count = 0;
    float lastCount = 0.0F;
};

/// Counts up to the coins of the level: its kill reward and the coins picked up.
class CoinsCountView final : public CountUpView {
public:
    static void Describe(Engine::TypeBuilder<CoinsCountView>& type);

protected:
    int ReadCount() const override;

private:
    Engine::Injected<ILevelCoinsCounter> levelCoinsCounter;
};

/// Counts up to the enemies killed in the level.
class EnemiesCountView final : public CountUpView {
public:
    static void Describe(Engine::TypeBuilder<EnemiesCountView>& type);

protected:
    int ReadCount() const override;

private:
    Engine::Injected<IKilledEnemiesCounter> killedEnemiesCounter;
};

/// Multiplies the level's coins after a watched rewarded ad, then completes the level through its window. It ignores
/// clicks while its ad is on screen, and pays nothing once the window has moved on.
class MultipliedCoinsButton final : public Engine::Component {
public:
    static constexpr std::string_view placement = "LevelCompletedCoinsMultiplication";

    static void Describe(Engine::TypeBuilder<MultipliedCoinsButton>& type);

    Engine::FireAndForget AddMultipliedCoins();
    /// Pays the multiplied reward and moves the window on.
    void AddMultipliedLevelCoins();
    bool IsAdPending() const { return adPending; }

    /// The coin multiplier.
    int multiplayer = 3;
    Engine::Ref<LevelCompletedWindow> levelCompletedWindow;

private:
    Engine::Injected<ILevelCoinsCounter> levelCoinsCounter;
    Engine::Injected<IAdvertiser> advertiser;
    bool adPending = false;
};

/// Skips a failed level after a watched rewarded ad. It shows only when such an ad is ready, and ignores clicks from
/// the start of its ad until an unwatched end, for good after a watched one or after Hide.
class SkipButton final : public Engine::Component {
public:
    static constexpr std::string_view placement = "LevelSkip";

    static void Describe(Engine::TypeBuilder<SkipButton>& type);

    Engine::FireAndForget Skip();
    /// Refuses every later skip: the level ends another way.
    void Hide();
    bool IsClosing() const { return isClosing; }

    /// The object whose tween animation of id `scaleAnimationId` pulses the button; it pulses again after an unwatched
    /// ad.
    Engine::Ref<Engine::TweenAnimation> scaleAnimation;
    std::string scaleAnimationId;

protected:
    void Created() override;

private:
    void RestartPulse();

    Engine::Injected<IAdvertiser> advertiser;
    Engine::Injected<Engine::SignalBus> signalBus;
    bool isClosing = false;
    bool hidden = false;
};

/// Plays the confetti when the level's progress bar has filled.
class LevelCompletedEffectsController final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LevelCompletedEffectsController>& type);

    /// Played in list order.
    std::vector<Engine::Ref<Engine::ParticleSystem>> confettiEffects;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void Play();

    Engine::Injected<Engine::SignalBus> signalBus;
};

/// A cell of the weapon-reward roulette: its highlight lights up as the roll passes, and stays lit on the reward.
class RewardView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<RewardView>& type);

    /// Lights the highlight over a tenth of `time` seconds and plays the passing sound, then lets it fade out over as
    /// long without waiting; the reward itself (`isNext` false) plays its sound and stays lit.
    Engine::Task<> PlayAnimation(float time, bool isNext);
    /// Dark at once, without the fade that runs.
    void ResetAnimation();
    void PlaySounds(bool isNext);

    /// Only its alpha changes.
    Engine::Ref<Engine::Image> back;
    std::vector<std::string> PossibleRewardIds;
    int Count = 0;
    std::string onRewardHighlightedSoundId;
    std::string OnRewardGivenSoundId;

private:
    Engine::Tween FadeBack(float alpha, float seconds);

    Engine::Injected<VortaneSounds> sounds;
    Engine::Tween tween;
};

}  // namespace Kestrova::Vortane::Game
