#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/inject/contracts.h"
#include "engine/inject/lazy_injected.h"
#include "engine/inject/signal_bus.h"
#include "engine/render/render_assets.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "toolkit/progress/progress_bar.h"

namespace Kestrova::Vortane::Game {

class ICrystalPickableProvider;
class ILevelConfigProvider;
class ILevelProvider;
class VortaneSounds;

/// How far the player is on the way to the next level that gives a new crystal, so a new weapon to craft. It is
/// worked out again as each level starts and as it is won, so that the level-completed window sees the level just
/// played; the level number moves on only after that.
class WeaponProgressBar final : public Engine::IInitializable {
public:
    static void Describe(Engine::TypeBuilder<WeaponProgressBar>& type) {
        type.Inject(&WeaponProgressBar::levelProvider)
            .Inject(&WeaponProgressBar::levelConfigProvider)
            .Inject(&WeaponProgressBar::crystalPickableProvider)
            .Inject(&WeaponProgressBar::signalBus);
    }

    void Initialize() override;
    /// Works the three values out for the current level.
    void SetProgress();

    /// The share of the way, 0 to 1, reached with the current level.
    float CurrentProgress = 0.0F;
    /// The share reached before it.
    float PreviousProgress = 0.0F;
    /// The crystal that the way leads to; empty when no new crystal lies ahead.
    std::string ProgressTargetId;

private:
    void NothingAhead();

    // Reached as a level starts, so that the bar, made with the game's module, needs no level framework before.
    Engine::LazyInjected<ILevelProvider> levelProvider;
    Engine::LazyInjected<ILevelConfigProvider> levelConfigProvider;
    Engine::LazyInjected<ICrystalPickableProvider> crystalPickableProvider;
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// One crystal that the weapon bar can lead to, with its picture and words. The entry of the empty id stands for
/// no crystal ahead.
struct ProgressTargetIcon {
    static void Describe(Engine::TypeBuilder<ProgressTargetIcon>& type) {
        type.Field("id", &ProgressTargetIcon::id)
            .Field("icon", &ProgressTargetIcon::icon)
            .Field("description", &ProgressTargetIcon::description);
    }

    std::string id;
    std::shared_ptr<const Engine::Texture> icon;
    std::string description;
};

/// The level-completed window's bar on the way to the next crystal: it fills from where the last level left it to
/// where this one brings it, counting in percent, and when it is full it sounds and tells the window's confetti.
/// With no crystal ahead, or none that it has a picture of, the bar hides and the next button shows at once.
class WeaponProgressBarView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WeaponProgressBarView>& type);

    Engine::Injected<WeaponProgressBar> Progress;
    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Injected<VortaneSounds> Sounds;

    Engine::Ref<Engine::RectTransform> uiBody;
    Engine::Ref<Toolkit::ProgressBar> progressBar;
    Engine::Ref<Engine::Image> targetIconPlaceholder;
    Engine::Ref<Engine::Text> targetDescription;
    /// The window's next button, shown once the bar has filled.
    Engine::Ref<Engine::Object> nextButton;
    Engine::Ref<Engine::Text> fillText;
    std::vector<ProgressTargetIcon> progressIcons;
    std::string onLevelCompletedSoundId = "None";

protected:
    void Created() override;
    void Start() override { Show(); }
    void Destroyed() override;

private:
    Engine::FireAndForget Show();
    void ShowNextButton();
    void OnProgressUpdated(float progress);
    void OnProgressFulfilled();

    const ProgressTargetIcon* selectedTarget = nullptr;
    bool filled = false;
};

/// Counts levels in fives towards the weapon reward of every fifth level: full on each level whose number is a
/// multiple of five.
class VipWeaponProgressView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<VipWeaponProgressView>& type) {
        type.Inject(&VipWeaponProgressView::LevelProvider)
            .Field("progressBar", &VipWeaponProgressView::progressBar)
            .Method("Init", &VipWeaponProgressView::Init);
    }

    /// Shows the levels of the five before this one, and aims at this one.
    void Init();
    /// Fills to the aim; true when that completes the five.
    Engine::Task<bool> FillCurrentProgress();
    bool ProgressIsCompleted() const;

    Engine::Injected<ILevelProvider> LevelProvider;
    Engine::Ref<Toolkit::ProgressBar> progressBar;
    float targetNormalizedProgress = 0.0F;
};

}  // namespace Kestrova::Vortane::Game
