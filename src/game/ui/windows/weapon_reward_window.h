#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "framework/ui/window.h"

namespace Engine {
class Button;
class TweenAnimation;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class IAdvertiser;
class ICraftedWeaponsStorage;
class IRewardedQueueProvider;
class RewardView;

/// The result of every fifth level: its tiles light one after another while it idles, and a watched ad runs them as
/// a roulette that slows down and stops on the weapon that the rewarded queue offers, which the next level starts
/// with. Only a fully watched ad pays. However it closes, it completes the level, once.
class WeaponRewardWindow final : public Framework::Window {
public:
    static constexpr std::string_view Placement = "WeaponReward";

    static void Describe(Engine::TypeBuilder<WeaponRewardWindow>& type);

    /// The get button's action: shows the ad and, when it was watched, gives the weapon and closes.
    Engine::FireAndForget TryTake();

    /// The tile that the roulette stops on, or -1 when no tile lists the offered weapon.
    int GetResult() const { return result; }
    const std::string& GetTargetId() const { return targetId; }

    /// Seconds of game time.
    float delayBetweenItemHighlightInIdle = 0.3F;
    float animationTime = 5.0F;
    /// Highlight time values: a tile lights up over a tenth of one.
    float startSpeed = 1.0F;
    float idleSpeed = 3.0F;
    float endSpeed = 5.0F;
    Engine::Ease ease = Engine::Ease::OutQuad;
    /// In roulette order.
    std::vector<Engine::Ref<RewardView>> rewardViews;
    Engine::Ref<Engine::Button> getButton;
    Engine::Ref<Engine::Button> skipButton;
    /// The tween animation of id `getButtonScaleAnimationId` on this object pulses the get button again after an
    /// unwatched ad.
    Engine::Ref<Engine::TweenAnimation> getButtonScaleAnimation;
    std::string getButtonScaleAnimationId;

protected:
    void Start() override;
    void BeforeClosing() override;
    void Destroyed() override;

private:
    Engine::Routine PlayIdle();
    /// The roulette, the weapon and the close, on the window's own clock.
    Engine::Routine GiveReward();
    Engine::Task<> PlayRoulette();
    Engine::Task<> Highlight(int counter, float time, bool isNext);
    bool RewardedAvailable();
    void SetGetPressable(bool pressable);
    void RestartPulse();

    Engine::Injected<IAdvertiser> advertiser;
    Engine::Injected<IRewardedQueueProvider> rewardedQueueProvider;
    Engine::Injected<ICraftedWeaponsStorage> craftedWeaponsStorage;
    Engine::Injected<Engine::SignalBus> signalBus;

    bool needToPlayIdle = true;
    bool closingAnnounced = false;
    float currentSpeed = 0.0F;
    bool slowedDown = false;
    std::string targetId;
    int result = -1;
    Engine::Routine idle;
    Engine::Routine reward;
    Engine::Tween speedTween;
};

}  // namespace Kestrova::Vortane::Game
