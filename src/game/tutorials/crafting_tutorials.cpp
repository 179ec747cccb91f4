/*
 * Leads the player through crafting by permitting one crystal at a time on the desk and pointing
 * the hint at the next thing to press. Each tutorial's Start returns without subscribing when it
 * does not apply; otherwise desk and button events move the target, and Destroyed unsubscribes and
 * clears a shown hint. Hints appear after waits, so each change takes a number from ChangeHint and
 * acts afterwards only if that number is still the latest. A newer change thereby cancels an older
 * one that is still waiting.
 */
#include "game/tutorials/crafting_tutorials.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "framework/tools/extensions.h"
#include "game/common/level.h"
#include "game/common/required.h"
#include "game/crafting/crafting_desk.h"
#include "game/crafting/planet_selection_panel.h"
#include "game/tutorials/tutorial_view.h"

namespace Kestrova::Vortane::Game {

namespace {

/// The middle of what the crystal shows.
Engine::Vector3 CentreOf(const CraftingCrystalView& crystal) {
    return Framework::GetBounds(crystal.GetObject()).centre;
}

}  // namespace

Engine::FireAndForget CraftingTutorialHint::ShowAfter(double seconds) {
    // Taken before the wait: if HideHint or another move runs in the meantime, this number is
    // outdated and the hint does not appear.
    const std::uint32_t change = ChangeHint();
    co_await Engine::Seconds(seconds);
    if (IsLatestChange(change)) {
        ShowHint();
    }
}

// Leaves the hint in place for one step, hides it, and shows it again after a second step.
// ShowHint reads the target only then, so callers set the new target before or right after
// calling.
Engine::FireAndForget CraftingTutorialHint::MoveHint() {
    const std::uint32_t change = ChangeHint();
    co_await Engine::Seconds(tutorialHintMoveStep);
    if (!IsLatestChange(change)) {
        co_return;
    }
    if (TutorialView* view = View()) {
        // Hides through the view and not through the method HideHint, which would take a new
        // number and so cancel the second half of this move. `showsHint` also keeps its value, so
        // Destroyed still clears up in between.
        view->HideHint();
    }
    co_await Engine::Seconds(tutorialHintMoveStep);
    if (IsLatestChange(change)) {
        ShowHint();
    }
}

void CraftingTutorialHint::HideHint() {
    // The number itself is not needed; taking it cancels any hint that is still waiting to appear.
    ChangeHint();
    showsHint = false;
    if (TutorialView* view = View()) {
        view->HideHint();
    }
}

void CraftingLevelTutorialCondition::Describe(Engine::TypeBuilder<CraftingLevelTutorialCondition>& type) {
    type.Field("level", &CraftingLevelTutorialCondition::level)
        .Field("crystals", &CraftingLevelTutorialCondition::crystals);
}

void CraftingLevelTutorial::Describe(Engine::TypeBuilder<CraftingLevelTutorial>& type) {
    type.Inject(&CraftingTutorialHint::tutorialView)
        .Inject(&CraftingLevelTutorial::levelProvider)
        .Field("deskController", &CraftingLevelTutorial::deskController)
        .Field("cam", &CraftingLevelTutorial::cam)
        .Field("levelConditions", &CraftingLevelTutorial::levelConditions);
}

void CraftingLevelTutorial::Start() {
    const int level = levelProvider->GetCurrentLevelNumber();
    // The first condition for the level wins if several name it.
    const auto found = std::ranges::find(levelConditions, level, &CraftingLevelTutorialCondition::level);
    // Without the game's hand (home opened alone) there is nothing to lead with.
    if (found == levelConditions.end() || found->crystals.empty() || View() == nullptr) {
        return;
    }
    CraftingDeskController& desk = Required(deskController, *this, "deskController");
    isEnabled = true;
    desk.OnWeaponStartedCrafting.Add(this, &CraftingLevelTutorial::OnWeaponStartedCrafting);
    desk.OnCrystalSelected.Add(this, &CraftingLevelTutorial::OnCrystalSelected);
    desk.OnCrystalDeselecting.Add(this, &CraftingLevelTutorial::OnCrystalDeselecting);
    // Points into `levelConditions`, which must not be changed while the tutorial runs. It has to
    // be set before Target, which reads the crystals through it.
    currentCondition = &*found;
    Target(0);
    ShowAfter(tutorialHintDelay);
}

void CraftingLevelTutorial::Destroyed() {
    if (!isEnabled) {
        return;
    }
    // The desk may be gone before this component, so its absence is accepted here, unlike in
    // Start.
    if (CraftingDeskController* desk = deskController.Get()) {
        desk->OnWeaponStartedCrafting.Remove(this, &CraftingLevelTutorial::OnWeaponStartedCrafting);
        desk->OnCrystalSelected.Remove(this, &CraftingLevelTutorial::OnCrystalSelected);
        desk->OnCrystalDeselecting.Remove(this, &CraftingLevelTutorial::OnCrystalDeselecting);
    }
    // The hand lies on the game's canvas, which outlives home.
    if (showsHint) {
        HideHint();
    }
}

// Replaces the desk's whole permitted list with this one crystal, so the selection has to follow
// the order of the condition. The index must lie within the crystals; `at` throws otherwise.
void CraftingLevelTutorial::Target(int index) {
    currentTargetIndex = index;
    currentTarget = currentCondition->crystals.at(static_cast<std::size_t>(index));
    Required(deskController, *this, "deskController").SelectionPermittedCrystals =
        std::vector<Engine::Ref<CraftingCrystalView>>{currentTarget};
}

void CraftingLevelTutorial::OnCrystalSelected(int /*index*/, const std::string& crystalId) {
    const CraftingCrystalView* target = currentTarget.Get();
    if (target == nullptr || crystalId != target->CrystalId) {
        return;
    }
    // With three crystals, selecting the one at index 2 ends the lead, as 2 + 1 reaches the size.
    // The permitted list then still holds that last crystal.
    if (currentTargetIndex + 1 >= static_cast<int>(currentCondition->crystals.size())) {
        HideHint();
        return;
    }
    Target(currentTargetIndex + 1);
    MoveHint();
}

void CraftingLevelTutorial::OnCrystalDeselecting(int /*index*/, const std::string& crystalId) {
    const CraftingCrystalView* target = currentTarget.Get();
    // The current target is the crystal yet to be selected, so there is no step to go back to.
    if (target != nullptr && crystalId == target->CrystalId) {
        return;
    }
    const std::vector<Engine::Ref<CraftingCrystalView>>& crystals = currentCondition->crystals;
    const auto found = std::ranges::find_if(crystals, [&crystalId](const Engine::Ref<CraftingCrystalView>& crystal) {
        return crystal && crystal->CrystalId == crystalId;
    });
    // The lead returns to the crystal taken off: with A, B and C and the target at C, deselecting
    // A sets the index back to 0. Crystals outside the condition change nothing.
    if (found != crystals.end()) {
        Target(static_cast<int>(found - crystals.begin()));
        MoveHint();
    }
}

void CraftingLevelTutorial::OnWeaponStartedCrafting(const std::string& /*weaponId*/) {
    HideHint();
}

void CraftingLevelTutorial::ShowHint() {
    // If the crystal has gone, nothing is shown and `showsHint` stays as it was.
    if (const CraftingCrystalView* target = currentTarget.Get()) {
        if (TutorialView* view = View()) {
            view->ShowHintFromCenter(CentreOf(*target), cam.Get());
        }
        showsHint = true;
    }
}

void CraftingPlanetTutorialCondition::Describe(Engine::TypeBuilder<CraftingPlanetTutorialCondition>& type) {
    type.Field("level", &CraftingPlanetTutorialCondition::level)
        .Field("firstCrystal", &CraftingPlanetTutorialCondition::firstCrystal)
        .Field("secondCrystal", &CraftingPlanetTutorialCondition::secondCrystal);
}

void CraftingPlanetTutorial::Describe(Engine::TypeBuilder<CraftingPlanetTutorial>& type) {
    type.Inject(&CraftingTutorialHint::tutorialView)
        .Inject(&CraftingPlanetTutorial::levelProvider)
        .Inject(&CraftingPlanetTutorial::buttonProvider)
        .Field("deskController", &CraftingPlanetTutorial::deskController)
        .Field("cam", &CraftingPlanetTutorial::cam)
        .Field("planetTutorialCondition", &CraftingPlanetTutorial::planetTutorialCondition);
}

void CraftingPlanetTutorial::Start() {
    if (planetTutorialCondition.level != levelProvider->GetCurrentLevelNumber() || View() == nullptr) {
        return;
    }
    CraftingDeskController& desk = Required(deskController, *this, "deskController");
    CraftingCrystalView& first = Required(planetTutorialCondition.firstCrystal, *this, "firstCrystal");
    // Called for its check alone: the second crystal is first used after the button click, and a
    // missing one should come to light at the start.
    Required(planetTutorialCondition.secondCrystal, *this, "secondCrystal");
    desk.DeselectionPermitted = false;
    isEnabled = true;
    buttonProvider->OnButtonsCreated.Add(this, &CraftingPlanetTutorial::OnButtonsCreated);
    buttonProvider->OnButtonClicked.Add(this, &CraftingPlanetTutorial::OnTutorialButtonClicked);
    desk.OnWeaponStartedCrafting.Add(this, &CraftingPlanetTutorial::OnWeaponStartedCrafting);
    desk.OnCrystalSelected.Add(this, &CraftingPlanetTutorial::OnCrystalSelected);
    desk.OnCrystalDeselecting.Add(this, &CraftingPlanetTutorial::OnCrystalDeselecting);
    // Sets the target that the delayed ShowHint will read.
    Permit(first);
    ShowAfter(tutorialHintDelay);
}

void CraftingPlanetTutorial::Destroyed() {
    // Start sets the flag just before it subscribes, so a tutorial that did not apply has nothing
    // to remove.
    if (!isEnabled) {
        return;
    }
    buttonProvider->OnButtonsCreated.Remove(this, &CraftingPlanetTutorial::OnButtonsCreated);
    buttonProvider->OnButtonClicked.Remove(this, &CraftingPlanetTutorial::OnTutorialButtonClicked);
    if (CraftingDeskController* desk = deskController.Get()) {
        desk->OnWeaponStartedCrafting.Remove(this, &CraftingPlanetTutorial::OnWeaponStartedCrafting);
        desk->OnCrystalSelected.Remove(this, &CraftingPlanetTutorial::OnCrystalSelected);
        desk->OnCrystalDeselecting.Remove(this, &CraftingPlanetTutorial::OnCrystalDeselecting);
    }
    if (showsHint) {
        HideHint();
    }
}

// Keeps the target as a transform, since it may be a crystal or the panel's arrow; ShowHint tells
// them apart by the component.
void CraftingPlanetTutorial::Permit(CraftingCrystalView& crystal) {
    Required(deskController, *this, "deskController").SelectionPermittedCrystals =
        std::vector<Engine::Ref<CraftingCrystalView>>{Engine::Ref<CraftingCrystalView>(crystal)};
    currentTarget = crystal.GetTransform();
}

void CraftingPlanetTutorial::OnButtonsCreated() {
    if (PlanetTutorialButton* button = buttonProvider->GetPlanetTutorialButton()) {
        // The button stays disabled until the first crystal has been selected and the hint points
        // at the button; PointAtTutorialButton enables it then.
        button->Disable();
    }
}

void CraftingPlanetTutorial::OnTutorialButtonClicked() {
    if (PlanetsCarouselButton* next = buttonProvider->GetNextPlanetButton()) {
        next->UpdateAvailability(false);
    }
    // The second step begins here: only the second crystal may now be selected, and the hint waits
    // the full delay again before pointing at it.
    Permit(Required(planetTutorialCondition.secondCrystal, *this, "secondCrystal"));
    ShowAfter(tutorialHintDelay);
}

void CraftingPlanetTutorial::OnCrystalSelected(int /*index*/, const std::string& crystalId) {
    const CraftingCrystalView* first = planetTutorialCondition.firstCrystal.Get();
    // Only the first crystal leads on to the button. Selecting the second changes nothing here,
    // and its hint goes when crafting starts.
    if (first != nullptr && crystalId == first->CrystalId) {
        PointAtTutorialButton();
    }
}

// Taking the first crystal off returns to the first step: the button that PointAtTutorialButton
// enabled is disabled again, and the first crystal becomes both the permitted one and the target
// before the hint moves.
void CraftingPlanetTutorial::OnCrystalDeselecting(int /*index*/, const std::string& crystalId) {
    CraftingCrystalView* first = planetTutorialCondition.firstCrystal.Get();
    if (first == nullptr || crystalId != first->CrystalId) {
        return;
    }
    if (PlanetsCarouselButton* next = buttonProvider->GetNextPlanetButton()) {
        next->Invoke();
    }
    if (PlanetTutorialButton* button = buttonProvider->GetPlanetTutorialButton()) {
        button->Disable();
    }
    Permit(*first);
    MoveHint();
}

void CraftingPlanetTutorial::OnWeaponStartedCrafting(const std::string& /*weaponId*/) {
    HideHint();
}

Engine::FireAndForget CraftingPlanetTutorial::PointAtTutorialButton() {
    PlanetTutorialButton* button = buttonProvider->GetPlanetTutorialButton();
    Engine::Button* arrow = button != nullptr ? button->Arrow.Get() : nullptr;
    if (arrow == nullptr) {
        throw Engine::Error(
            Engine::Format("\"{0}\" leads to the tutorial arrow of the planet panel, but no panel has "
                           "announced one: give the panel a PlanetTutorialButton with its Arrow.",
                           GetObject().GetPath()));
    }
    currentTarget = arrow->GetTransform();
    // The panel may be destroyed during the wait, so the button is held by a reference that can be
    // tested afterwards, not by the bare pointer.
    const Engine::Ref<PlanetTutorialButton> tutorialButton(*button);
    // Also cancels a crystal hint still waiting from ShowAfter or MoveHint, which would otherwise
    // act after the target has become the arrow.
    const std::uint32_t change = ChangeHint();
    co_await Engine::Seconds(tutorialHintMoveStep);
    if (!IsLatestChange(change) || !tutorialButton || !currentTarget) {
        co_return;
    }
    if (TutorialView* view = View()) {
        // The arrow belongs to the interface, so its position is passed as it is; crystals are
        // shown through `cam` instead.
        view->ShowHintOnUI(currentTarget->GetPosition());
    }
    showsHint = true;
    // Comes last, so the button cannot be enabled by a step that was overtaken during the wait.
    tutorialButton->Enable();
}

void CraftingPlanetTutorial::ShowHint() {
    const Engine::Transform* target = currentTarget.Get();
    // Handles crystals only. A target without this component, such as the arrow, is left to
    // PointAtTutorialButton.
    const CraftingCrystalView* crystal =
        target != nullptr ? target->GetObject().GetComponent<CraftingCrystalView>() : nullptr;
    if (crystal != nullptr) {
        if (TutorialView* view = View()) {
            view->ShowHintFromCenter(CentreOf(*crystal), cam.Get());
        }
        showsHint = true;
    }
}

}  // namespace Kestrova::Vortane::Game
