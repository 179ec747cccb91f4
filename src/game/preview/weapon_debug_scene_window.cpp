/*
 * Drives a running weapons preview from a window of labels, toggles and a dropdown. Start finds
 * the preview, fills the controls from it and connects both directions: the controls change the
 * preview, and the selector's OnIndexingUpdated calls Refresh to redraw the labels. The window
 * keeps no weapon index of its own; it reads the selector afresh on each Refresh. Destroyed takes
 * the Refresh handler off again.
 */
#include "game/preview/weapon_debug_scene_window.h"

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/common/game_signals.h"
#include "game/common/required.h"
#include "game/preview/weapons_preview.h"

namespace Kestrova::Vortane::Game {

void WeaponDebugSceneWindow::Describe(Engine::TypeBuilder<WeaponDebugSceneWindow>& type) {
    type.Base<Framework::Window>()
        .Inject(&WeaponDebugSceneWindow::signalBus)
        .Field("weaponDropdown", &WeaponDebugSceneWindow::weaponDropdown)
        .Field("progressLabel", &WeaponDebugSceneWindow::progressLabel)
        .Field("previousWeaponLabel", &WeaponDebugSceneWindow::previousWeaponLabel)
        .Field("currentWeaponLabel", &WeaponDebugSceneWindow::currentWeaponLabel)
        .Field("nextWeaponLabel", &WeaponDebugSceneWindow::nextWeaponLabel)
        .Field("autoPlayToggle", &WeaponDebugSceneWindow::autoPlayToggle)
        .Field("cyclingToggle", &WeaponDebugSceneWindow::cyclingToggle)
        .Method("SelectNext", &WeaponDebugSceneWindow::SelectNext)
        .Method("SelectPrevious", &WeaponDebugSceneWindow::SelectPrevious)
        .Method("Exit", &WeaponDebugSceneWindow::Exit);
}

void WeaponDebugSceneWindow::Start() {
    WeaponSceneForDebug* found = Engine::World::Current().FindComponent<WeaponSceneForDebug>();
    if (found == nullptr) {
        throw Engine::Error(Engine::Format(
            "\"{0}\" found no weapons preview (WeaponSceneForDebug) in the open scenes: open it with the preview.",
            GetObject().GetPath()));
    }
    // Kept as a Ref, not a pointer, because the preview can be gone before the window is; Get() is
    // then tested for null.
    target = Engine::Ref<WeaponSceneForDebug>(*found);
    CyclingCraftingWeaponsSelector& selector = found->GetSelector();
    selector.OnIndexingUpdated.Add(this, &WeaponDebugSceneWindow::Refresh);

    // The listeners capture this copy instead of the window, so a control used after the preview
    // has gone does nothing.
    const Engine::Ref<WeaponSceneForDebug> preview = target;
    Engine::Toggle& autoPlay = Required(autoPlayToggle, *this, "autoPlayToggle");
    // Set without notifying: copying the state in is no user's choice, and ChangeAutoPlayTo would
    // cancel the running wave.
    autoPlay.SetIsOnWithoutNotify(found->GetPreviewer().IsAuto);
    autoPlay.onValueChanged.AddListener([preview](bool value) {
        if (WeaponSceneForDebug* scene = preview.Get()) {
            scene->ChangeAutoPlayTo(value);
        }
    });
    Engine::Toggle& cycling = Required(cyclingToggle, *this, "cyclingToggle");
    cycling.SetIsOnWithoutNotify(selector.IsCycling());
    cycling.onValueChanged.AddListener([preview](bool value) {
        if (WeaponSceneForDebug* scene = preview.Get()) {
            scene->ChangeCyclingTo(value);
        }
    });

    // The options follow the order of CraftIds, so a row number in the dropdown is also an index
    // in the selector.
    Engine::Dropdown& dropdown = Required(weaponDropdown, *this, "weaponDropdown");
    dropdown.ClearOptions();
    dropdown.AddOptions(selector.CraftIds);
    dropdown.SetValueWithoutNotify(selector.GetCurrentIndex());
    // A jump moves the index at once but lets the running wave finish with its weapon.
    dropdown.onValueChanged.AddListener([preview](int index) {
        if (WeaponSceneForDebug* scene = preview.Get()) {
            scene->GetSelector().MoveToIndex(index);
        }
    });
    Refresh();
}

void WeaponDebugSceneWindow::Destroyed() {
    // Reads WeaponsSelector directly instead of through GetSelector, which requires it to be
    // there; at teardown either object may already be gone. If Start failed, target is empty and
    // there is no handler to remove.
    if (WeaponSceneForDebug* scene = target.Get()) {
        if (CyclingCraftingWeaponsSelector* selector = scene->WeaponsSelector.Get()) {
            selector->OnIndexingUpdated.Remove(this, &WeaponDebugSceneWindow::Refresh);
        }
    }
}

void WeaponDebugSceneWindow::Refresh() {
    const CyclingCraftingWeaponsSelector& selector = GetPreview().GetSelector();
    // With an empty list the index is 0, and GetId(0) would throw.
    if (selector.GetIdsAmount() == 0) {
        return;
    }
    // With five weapons, cycling on and index 0, the labels show the ids at 4, 0 and 1. With
    // cycling off all three show the current one.
    Required(previousWeaponLabel, *this, "previousWeaponLabel").SetText(selector.GetId(selector.GetPreviousIndex()));
    Required(currentWeaponLabel, *this, "currentWeaponLabel").SetText(selector.GetId(selector.GetCurrentIndex()));
    Required(nextWeaponLabel, *this, "nextWeaponLabel").SetText(selector.GetId(selector.GetNextIndex()));
    // A notification here would call MoveToIndex, which raises OnIndexingUpdated and so comes back
    // to Refresh.
    Required(weaponDropdown, *this, "weaponDropdown").SetValueWithoutNotify(selector.GetCurrentIndex());
    // The index counts from zero and the label from one: index 0 of 12 reads "1 of 12".
    Required(progressLabel, *this, "progressLabel")
        .SetText(Engine::Format("{0} of {1}", selector.GetCurrentIndex() + 1, selector.GetIdsAmount()));
}

void WeaponDebugSceneWindow::SelectNext() {
    GetPreview().SelectNextWeapon();
}

void WeaponDebugSceneWindow::SelectPrevious() {
    GetPreview().SelectPreviousWeapon();
}

void WeaponDebugSceneWindow::Exit() {
    Close();
    // The check lets the window close without firing where the signal is not declared.
    if (signalBus->IsDeclared<UnloadWeaponDebugScene>()) {
        signalBus->Fire<UnloadWeaponDebugScene>();
    }
}

WeaponSceneForDebug& WeaponDebugSceneWindow::GetPreview() const {
    return Required(target, *this, "weapons preview to drive");
}

}  // namespace Kestrova::Vortane::Game
