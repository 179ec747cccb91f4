/*
 * Shows the state of a level through small components that do not depend on one another. The
 * health bar, the damage flash, the percentage label and the boss pop-up's spawner react to events
 * or signals: they bind in `Created` or `Start` and unbind in `Destroyed`. The level label and the
 * coin image fill themselves when they come up. A boss pop-up runs its animation and then destroys
 * itself, so its spawner keeps no hold on it. The home button works the other way and sends a
 * signal.
 */
#include "game/ui/hud/hud_elements.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/icons.h"
#include "game/common/damage_handler.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/meta/currencies.h"
#include "services/wallet/wallet_views.h"
#include "toolkit/progress/progress_bar.h"

namespace Kestrova::Vortane::Game {

void EnemyHealthbarController::Describe(Engine::TypeBuilder<EnemyHealthbarController>& type) {
    type.Field("enemyCharacterView", &EnemyHealthbarController::enemyCharacterView)
        .Field("progressBar", &EnemyHealthbarController::progressBar);
}

void EnemyHealthbarController::Created() {
    // A reference set beforehand wins, and the search fills only an empty one. It is done here so
    // that `Start` finds both parts settled.
    if (enemyCharacterView.IsEmpty()) {
        enemyCharacterView = GetObject().GetComponentInParent<EnemyCharacterView>(true);
    }
    if (progressBar.IsEmpty()) {
        progressBar = GetObject().GetComponentInChildren<Toolkit::ProgressBar>(true);
    }
    // Hidden before `Start` gives it a value; `OnActivated` shows it.
    if (Toolkit::ProgressBar* bar = progressBar.Get()) {
        bar->GetObject().SetActive(false);
    }
}

// An enemy without a damage handler counts as having full health. Needs an enemy: `Start` calls
// this after checking for one, and `OnDamageTaken` is bound only after that check.
float EnemyHealthbarController::NormalizedHealth() const {
    const DamageHandler* health = enemyCharacterView->GetDamageHandler();
    return health != nullptr ? health->CurrentNormalizedHealth() : 1.0F;
}

void EnemyHealthbarController::Start() {
    EnemyCharacterView* enemy = enemyCharacterView.Get();
    Toolkit::ProgressBar* bar = progressBar.Get();
    // No handler is bound unless both parts exist, which is why the handlers use them without a
    // check. If both are missing, the log names only the enemy.
    if (enemy == nullptr || bar == nullptr) {
        Engine::Log::Error("The health bar \"{0}\" has no {1}: it shows nothing.", GetObject().GetName(),
                           enemy == nullptr ? "enemy above it" : "progress bar below it");
        return;
    }
    bar->Init(NormalizedHealth());
    bar->UpdateProgressTo(NormalizedHealth());
    if (DamageHandler* health = enemy->GetDamageHandler()) {
        health->OnDamageTaken.Add(this, &EnemyHealthbarController::OnDamageTaken);
    }
    enemy->OnActivated.Add(this, &EnemyHealthbarController::OnActivated);
    enemy->OnDied.Add(this, &EnemyHealthbarController::OnDied);
}

void EnemyHealthbarController::Destroyed() {
    // The events belong to the enemy and its damage handler, so there is nothing to unbind once
    // the enemy is gone.
    if (EnemyCharacterView* enemy = enemyCharacterView.Get()) {
        if (DamageHandler* health = enemy->GetDamageHandler()) {
            health->OnDamageTaken.Remove(this, &EnemyHealthbarController::OnDamageTaken);
        }
        enemy->OnActivated.Remove(this, &EnemyHealthbarController::OnActivated);
        enemy->OnDied.Remove(this, &EnemyHealthbarController::OnDied);
    }
}

void EnemyHealthbarController::OnDamageTaken(HandledDamageInfo /*damage*/) {
    progressBar->UpdateProgressTo(NormalizedHealth());
}

void EnemyHealthbarController::OnActivated() {
    progressBar->GetObject().SetActive(true);
}

void EnemyHealthbarController::OnDied(EnemyCharacterView& /*enemy*/) {
    GetObject().SetActive(false);
}

void BossTimePopUp::Describe(Engine::TypeBuilder<BossTimePopUp>& type) {
    type.Field("topIcon", &BossTimePopUp::topIcon)
        .Field("salutes", &BossTimePopUp::salutes)
        .Field("duration", &BossTimePopUp::duration)
        .Field("pulseAnimation", &BossTimePopUp::pulseAnimation)
        .Field("moveAnimation", &BossTimePopUp::moveAnimation)
        .Field("scaleAnimation", &BossTimePopUp::scaleAnimation)
        .Field("moveVector", &BossTimePopUp::moveVector)
        .Field("saluteScale", &BossTimePopUp::saluteScale)
        .Field("topIconScale", &BossTimePopUp::topIconScale);
}

// Everything is inserted at time 0 of one sequence, so the parts play side by side. With a
// `duration` of 1, the salutes take 1 second and the icon 0.5 up and 0.5 back, so all end
// together.
void BossTimePopUp::Start() {
    const Engine::Sequence sequence = Engine::Tween::Sequence();
    for (const Engine::Ref<Engine::RectTransform>& salute : salutes) {
        Engine::RectTransform* rect = salute.Get();
        if (rect == nullptr) {
            continue;
        }
        // Relative tweens take their goal as an offset from the starting value. A salute at (100,
        // 50) with a `moveVector` of (30, 0) ends at (130, 50); a scale of 1 with a `saluteScale`
        // of 0.5 ends at 1.5 on x and y, while the 0 leaves z as it was.
        sequence
            .Insert(0.0F, Engine::Tween::To<Engine::Vector2>(
                              [rect] { return rect->GetAnchoredPosition(); },
                              [rect](Engine::Vector2 at) { rect->SetAnchoredPosition(at); }, moveVector, duration)
                              .SetRelative()
                              .SetTarget(*rect)
                              .SetEase(moveAnimation))
            .Insert(0.0F, Engine::Tween::Scale(rect->GetTransform(), Engine::Vector3(saluteScale, saluteScale, 0.0F),
                                               duration)
                              .SetRelative()
                              .SetEase(scaleAnimation));
    }
    // The second loop runs the first one backwards, so the icon ends at the scale it started with:
    // a `topIconScale` of 0.2 takes it from 1 to 1.2 and back.
    if (Engine::RectTransform* icon = topIcon.Get()) {
        sequence.Insert(0.0F, Engine::Tween::Scale(icon->GetTransform(),
                                                   Engine::Vector3(topIconScale, topIconScale, 0.0F), duration * 0.5F)
                                  .SetRelative()
                                  .SetLoops(2, Engine::LoopType::Yoyo)
                                  .SetEase(pulseAnimation));
    }
    // Destroys the whole object, not just this component, and only after the last tween has ended.
    sequence.SetTarget(*this).OnComplete([this] { Engine::Destroy(GetObject()); });
}

void BossTimePopUpSpawner::Start() {
    SignalBus->Subscribe<BossTimeStarting>(this, &BossTimePopUpSpawner::Spawn);
}

void BossTimePopUpSpawner::Destroyed() {
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->Unsubscribe<BossTimeStarting>(this, &BossTimePopUpSpawner::Spawn);
    }
}

void BossTimePopUpSpawner::Spawn() {
    // Each signal makes another pop-up, even while an earlier one still plays.
    bossTimePopUp.Instantiate({.parent = &GetObject()});
}

void PlayerReceivedDamagePanel::Describe(Engine::TypeBuilder<PlayerReceivedDamagePanel>& type) {
    type.Inject(&PlayerReceivedDamagePanel::SignalBus)
        .Field("screenCanvasGroup", &PlayerReceivedDamagePanel::screenCanvasGroup)
        .Field("maxAlpha", &PlayerReceivedDamagePanel::maxAlpha)
        .Field("duration", &PlayerReceivedDamagePanel::duration)
        .Field("ease", &PlayerReceivedDamagePanel::ease)
        .Method("Blink", &PlayerReceivedDamagePanel::Blink);
}

void PlayerReceivedDamagePanel::Start() {
    SignalBus->Subscribe<PlayerReceivedDamage>(this, &PlayerReceivedDamagePanel::Blink);
    // `Blink` refuses to start while the alpha is above `shownAlpha`, so a group left visible, say
    // at 0.5, would block every flash.
    if (Engine::CanvasGroup* group = screenCanvasGroup.Get()) {
        group->alpha = 0.0F;
    }
}

void PlayerReceivedDamagePanel::Destroyed() {
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->Unsubscribe<PlayerReceivedDamage>(this, &PlayerReceivedDamagePanel::Blink);
    }
}

void PlayerReceivedDamagePanel::Blink() {
    const Engine::CanvasGroup* group = screenCanvasGroup.Get();
    // The alpha itself tells whether a flash is showing: at 0.3 a new hurt is ignored, at 0.005 it
    // starts a new flash.
    if (group == nullptr || group->alpha > shownAlpha) {
        return;
    }
    // A flash in its first or last moments, at an alpha of 0.01 or less, passes the check above
    // while its tween still runs. Killing that tween keeps two of them from writing the same
    // alpha.
    currentTween.Kill();
    // With the defaults, the alpha goes from 0 to 0.5 in 0.05 seconds and back in another 0.05.
    // The group is fetched anew at each step, since it may go away while the tween runs.
    currentTween = Engine::Tween::Value(0.0F, maxAlpha, duration * 0.5F,
                                        [this](float alpha) {
                                            if (Engine::CanvasGroup* shown = screenCanvasGroup.Get()) {
                                                shown->alpha = alpha;
                                            }
                                        })
                       .SetEase(ease)
                       .SetLoops(2, Engine::LoopType::Yoyo)
                       .SetTarget(*this);
}

void HomeButton::GoToHome() {
    if (pressed) {
        return;
    }
    // Set before the signal goes out, so a press that comes while listeners handle it is ignored
    // too. Nothing here clears it, so the button works once in its lifetime.
    pressed = true;
    SignalBus->Fire(LevelRestarting{});
}

// The number is read only when this is called: `Start` does so once, and a later change of level
// shows after another call.
void CurrentLevelDescription::UpdateDescription() {
    description->SetText(Engine::Format(formattedString, LevelProvider->GetCurrentLevelNumber()));
}

void FormattedLabel::SetString(std::string value) {
    text = std::move(value);
    UpdateView();
}

// Can be called on its own to show the kept value again after `format` has changed.
void FormattedLabel::UpdateView() {
    textPlaceholder->SetText(Engine::Format(format, text));
}

// The label is written only when the bar reports progress; until the first report it keeps the
// text it came with.
void ProgressLabel::Created() {
    if (Toolkit::ProgressBar* bar = progressBar.Get()) {
        bar->OnProgressUpdated.Add(this, &ProgressLabel::OnProgressUpdated);
    }
}

void ProgressLabel::Destroyed() {
    if (Toolkit::ProgressBar* bar = progressBar.Get()) {
        bar->OnProgressUpdated.Remove(this, &ProgressLabel::OnProgressUpdated);
    }
}

void ProgressLabel::OnProgressUpdated(float progress) {
    // Progress is a fraction and is not clamped: 0.256 shows as 26, 0.125 becomes 12.5 and shows
    // as 12, and 1.2 would show as 120.
    placeholder->SetText(Engine::Format(format, Engine::RoundToInt(progress * 100.0F)));
}

void CoinImage::Created() {
    const std::shared_ptr<const Services::WalletIcons> icons = IconSets->Get<Services::WalletIcons>();
    // Without the icon set the image keeps the sprite it has, and the log says which object is
    // affected.
    if (!icons) {
        Engine::Log::Error("The coin image \"{0}\" finds no wallet icons: add Ui/Icons/WalletIcons.",
                           GetObject().GetName());
        return;
    }
    image->SetSprite(icons->IconByType(Coin::SingleInstance()));
}

}  // namespace Kestrova::Vortane::Game
