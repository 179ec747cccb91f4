/*
 * Ties one weapon's button to the signal bus in both directions. A click fires `WeaponSelected`,
 * and the button changes its look only on receiving that signal, so a selection made elsewhere
 * shows on it too. Cooldown updates are matched by weapon id before they touch the fill or the
 * button. The router stands beside a notifier on the same object and turns its events into
 * `ActionUsed`, which keeps that signal out of the button's own code.
 */
#include "game/ui/hud/action_button.h"

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/common/game_signals.h"
#include "game/sound/vortane_sounds.h"

namespace Kestrova::Vortane::Game {

void ActionButton::Describe(Engine::TypeBuilder<ActionButton>& type) {
    type.Inject(&ActionButton::SignalBus)
        .Inject(&ActionButton::Sounds)
        .Field("weaponId", &ActionButton::weaponId)
        .Field("selectedColor", &ActionButton::selectedColor)
        .Field("nonSelectedColor", &ActionButton::nonSelectedColor)
        .Field("cooldownImage", &ActionButton::cooldownImage)
        .Field("button", &ActionButton::button)
        .Field("outlineImage", &ActionButton::outlineImage)
        .Field("onButtonClickedSounds", &ActionButton::onButtonClickedSounds)
        .Method("OnAttackClicked", &ActionButton::OnAttackClicked);
}

void ActionButton::Start() {
    if (Engine::Image* fill = cooldownImage.Get()) {
        fill->SetFillAmount(0.0F);
    }
    if (Engine::Image* outline = outlineImage.Get()) {
        outline->GetObject().SetActive(false);
    }
    SignalBus->Subscribe<WeaponCooldownUpdated>(this, &ActionButton::OnCooldownUpdated);
    SignalBus->Subscribe<WeaponSelected>(this, &ActionButton::OnWeaponSelected);
    // Nothing is selected yet: the empty id gives a button that has a weapon id its non-selected
    // colour and hides the outline.
    ApplySelection({});
}

void ActionButton::Destroyed() {
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->Unsubscribe<WeaponCooldownUpdated>(this, &ActionButton::OnCooldownUpdated);
        bus->Unsubscribe<WeaponSelected>(this, &ActionButton::OnWeaponSelected);
    }
}

void ActionButton::OnWeaponSelected(const WeaponSelected& signal) {
    ApplySelection(signal.Id);
}

// Also serves to deselect: when another weapon is picked, the ids differ and this button drops its
// colour and outline, so no separate signal is needed.
void ActionButton::ApplySelection(const std::string& selectedId) {
    const bool selected = selectedId == weaponId;
    if (Engine::Button* control = button.Get()) {
        if (auto* image = control->GetObject().GetComponent<Engine::Image>()) {
            image->SetColor(selected ? selectedColor : nonSelectedColor);
        }
    }
    if (Engine::Image* outline = outlineImage.Get()) {
        outline->GetObject().SetActive(selected);
    }
}

void ActionButton::OnCooldownUpdated(const WeaponCooldownUpdated& signal) {
    if (signal.id != weaponId) {
        return;
    }
    if (Engine::Image* fill = cooldownImage.Get()) {
        fill->SetFillAmount(signal.normalizedValue);
    }
    if (Engine::Button* control = button.Get()) {
        // With the limit at 0.01, a remaining 0.005 already allows a press and 0.02 does not.
        control->SetInteractable(signal.normalizedValue <= readyCooldown);
    }
}

void ActionButton::OnAttackClicked() {
    SignalBus->Fire(WeaponSelected(weaponId));
    OnActionInvoked.Raise(weaponId);
    Sounds->TryPlayAndHaptic(onButtonClickedSounds);
}

void ActionUsageRouter::Created() {
    // Looked up by interface, so any kind of notifier serves; without one the router stays idle.
    targetNotifier = GetObject().GetComponent<IActionNotifier>();
    if (targetNotifier != nullptr) {
        targetNotifier->OnActionInvoked.Add(this, &ActionUsageRouter::OnActionInvoked);
    }
}

void ActionUsageRouter::Destroyed() {
    if (targetNotifier != nullptr) {
        targetNotifier->OnActionInvoked.Remove(this, &ActionUsageRouter::OnActionInvoked);
    }
}

void ActionUsageRouter::OnActionInvoked(const std::string& actionId) {
    SignalBus->Fire(ActionUsed{actionId});
}

}  // namespace Kestrova::Vortane::Game
