/*
 * Drives the planet picker of the crafting window. Arrow presses and swipes reach
 * PlanetSelectionPanel, which reads the current planet back from the shared iterator, fetches its
 * view setup and passes the parts to the fog, the arrows, the row of points and the picture. Start
 * has to initialize the row and the picture before any update, because both record the scale to
 * which their animations return. A small provider separately passes the tutorial's buttons and
 * clicks on through events.
 */
#include "game/crafting/planet_selection_panel.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/level.h"
#include "game/crafting/crafting_desk.h"
#include "game/crafting/crafting_planets.h"

namespace Kestrova::Vortane::Game {

void PlanetsCarouselButton::Describe(Engine::TypeBuilder<PlanetsCarouselButton>& type) {
    type.Inject(&PlanetsCarouselButton::craftingDesk)
        .Field("viewImage", &PlanetsCarouselButton::viewImage)
        .Field("ButtonComponent", &PlanetsCarouselButton::ButtonComponent)
        .Field("currentSetup", &PlanetsCarouselButton::currentSetup)
        .Method("Invoke", &PlanetsCarouselButton::Invoke);
}

void PlanetsCarouselButton::Start() {
    // Without a desk nothing is subscribed, and subscribedDesk stays empty for the other handlers.
    if (CraftingDeskController* desk = craftingDesk.Get()) {
        desk->OnCrystalSelected.Add(this, &PlanetsCarouselButton::OnCrystalSelected);
        // Remembers the desk that was subscribed to, so that Destroyed removes the handler from
        // that same one without resolving the injected desk again.
        subscribedDesk = *desk;
    }
}

void PlanetsCarouselButton::Destroyed() {
    // Empty when Start found no desk or the desk is already gone; there is then nothing to remove.
    if (CraftingDeskController* desk = subscribedDesk.Get()) {
        desk->OnCrystalSelected.Remove(this, &PlanetsCarouselButton::OnCrystalSelected);
    }
}

void PlanetsCarouselButton::OnCrystalSelected(int /*index*/, const std::string& /*crystalId*/) {
    // Only the lock matters, not which crystal was chosen. This handler never turns the arrow back
    // on; that is left to UpdateButtonsAvailability of the panel.
    if (CraftingDeskController* desk = subscribedDesk.Get(); desk != nullptr && desk->IsInteractionLocked()) {
        UpdateAvailability(false);
    }
}

void PlanetsCarouselButton::Invoke() {
    // Availability is not tested here, so a direct call raises the event even while the arrow is
    // off.
    OnPressed.Raise();
}

void PlanetsCarouselButton::UpdateSetup(const PlanetSwitchSetup& setup) {
    currentSetup = setup;
    // Repaints with the new icons and colours while keeping the present state. An arrow without a
    // button counts as enabled, so callers that know better must call UpdateAvailability
    // afterwards.
    UpdateAvailability(ButtonComponent ? ButtonComponent->IsInteractable() : true);
}

// Sets the state and the look together so that they cannot drift apart. The look comes from
// currentSetup, so a new setup has to be stored before this call.
void PlanetsCarouselButton::UpdateAvailability(bool isEnabled) {
    if (Engine::Button* button = ButtonComponent.Get()) {
        button->SetInteractable(isEnabled);
    }
    if (Engine::Image* image = viewImage.Get()) {
        image->SetSprite(isEnabled ? currentSetup.enabledIcon : currentSetup.disabledIcon);
        image->SetColor(isEnabled ? currentSetup.enabledColor : currentSetup.disabledColor);
    }
}

void PlanetProgressBarPoint::Describe(Engine::TypeBuilder<PlanetProgressBarPoint>& type) {
    type.Field("iconPlaceholder", &PlanetProgressBarPoint::iconPlaceholder)
        .Field("lockIcon", &PlanetProgressBarPoint::lockIcon)
        .Field("lockedColor", &PlanetProgressBarPoint::lockedColor)
        .Field("unlockedColor", &PlanetProgressBarPoint::unlockedColor)
        .Field("selectedScale", &PlanetProgressBarPoint::selectedScale)
        .Field("scaleDuration", &PlanetProgressBarPoint::scaleDuration)
        .Field("scaleEase", &PlanetProgressBarPoint::scaleEase);
}

void PlanetProgressBarPoint::Initialize(const UiPlanetViewSetup& setup) {
    initializedSetup = setup;
    // Deselect returns to this scale, so it must be read while the point is at rest. Initializing
    // a point that is already enlarged would make the enlarged size its normal one.
    initialScale = GetTransform().GetLocalScale();
    if (Engine::Image* icon = iconPlaceholder.Get()) {
        icon->SetSprite(setup.icon);
    }
    // Points start unlocked; PlanetProgressBar::Initialize locks the unreachable ones afterwards.
    Unlock();
}

void PlanetProgressBarPoint::Lock() {
    if (Engine::Image* icon = iconPlaceholder.Get()) {
        // The default lockedColor has an alpha of 0, which hides the planet's icon and leaves only
        // the lock visible.
        icon->SetColor(lockedColor);
    }
    if (Engine::Image* lock = lockIcon.Get()) {
        lock->SetEnabled(true);
    }
}

void PlanetProgressBarPoint::Unlock() {
    if (Engine::Image* icon = iconPlaceholder.Get()) {
        icon->SetColor(unlockedColor);
    }
    if (Engine::Image* lock = lockIcon.Get()) {
        lock->SetEnabled(false);
    }
}

void PlanetProgressBarPoint::ScaleTo(Engine::Vector3 scale) {
    // Stops a running animation first, as two tweens on one scale would fight over it. The new one
    // targets an absolute scale, so an interrupted change still ends at the right size.
    scaleTween.Kill();
    scaleTween = Engine::Tween::Scale(GetTransform(), scale, scaleDuration).SetEase(scaleEase).SetTarget(*this);
}

void PlanetProgressBar::Describe(Engine::TypeBuilder<PlanetProgressBar>& type) {
    type.Field("points", &PlanetProgressBar::points);
}

void PlanetProgressBar::Initialize(const std::vector<UiPlanetViewSetup>& planetsSetups,
                                   const std::vector<int>& lockedPlanetsIds) {
    // Setups and points are paired by position up to the shorter list: with 5 planets and 3
    // points, the first 3 planets get one and the other 2 have none.
    const std::size_t count = std::min(planetsSetups.size(), points.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (PlanetProgressBarPoint* point = points[i].Get()) {
            point->Initialize(planetsSetups[i]);
        }
    }
    // Must follow the loop above: GetPointFor matches the ids stored by Initialize, and Initialize
    // would unlock a point that had been locked earlier.
    for (const int id : lockedPlanetsIds) {
        // A locked planet without a point has nothing to show.
        if (PlanetProgressBarPoint* point = GetPointFor(id)) {
            point->Lock();
        }
    }
}

void PlanetProgressBar::UpdateSelectedPlanet(int planetId) {
    // -1 means that nothing has been selected yet, so the first call shrinks no point.
    if (lastSelectedId != -1) {
        if (PlanetProgressBarPoint* previous = GetPointFor(lastSelectedId)) {
            previous->Deselect();
        }
    }
    lastSelectedId = planetId;
    // When the same planet is selected again, as after a move that did not happen, Deselect has
    // just started to shrink its point. Select kills that tween and the point ends enlarged.
    if (PlanetProgressBarPoint* point = GetPointFor(planetId)) {
        point->Select();
    }
}

PlanetProgressBarPoint* PlanetProgressBar::GetPointFor(int planetId) const {
    // Searches by planet id and not by position, since ids need not match places in the row.
    // Points that no longer exist are skipped.
    for (const Engine::Ref<PlanetProgressBarPoint>& point : points) {
        if (PlanetProgressBarPoint* alive = point.Get(); alive != nullptr && alive->PlanetId() == planetId) {
            return alive;
        }
    }
    return nullptr;
}

void CurrentPlanetView::Describe(Engine::TypeBuilder<CurrentPlanetView>& type) {
    type.Field("animationRoot", &CurrentPlanetView::animationRoot)
        .Field("backgroundIconPlaceholder", &CurrentPlanetView::backgroundIconPlaceholder)
        .Field("foregroundIconPlaceholder", &CurrentPlanetView::foregroundIconPlaceholder)
        .Field("scaleDownDuration", &CurrentPlanetView::scaleDownDuration)
        .Field("scaleDownEase", &CurrentPlanetView::scaleDownEase)
        .Field("scaleMagnitude", &CurrentPlanetView::scaleMagnitude)
        .Field("scaleUpDuration", &CurrentPlanetView::scaleUpDuration)
        .Field("scaleUpEase", &CurrentPlanetView::scaleUpEase);
}

void CurrentPlanetView::Initialize(const UiPlanetViewSetup& setup) {
    if (Engine::RectTransform* root = animationRoot.Get()) {
        // The resting scale that each dip starts from and returns to. It has to be read before the
        // first UpdateTo, while the root is not being animated.
        initialScale = root->GetTransform().GetLocalScale();
    }
    PushNewForeground(setup.icon);
    SetLayersAlpha(1.0F);
}

void CurrentPlanetView::PushNewForeground(std::shared_ptr<const Engine::Texture> sprite) {
    Engine::Image* foreground = foregroundIconPlaceholder.Get();
    // The old foreground has to move to the back before it is overwritten below, or the cross-fade
    // would have no previous picture to fade from. With only one of the two layers, there is
    // nothing to hand over.
    if (Engine::Image* background = backgroundIconPlaceholder.Get(); background != nullptr && foreground != nullptr) {
        background->SetSprite(foreground->GetSprite());
    }
    if (foreground != nullptr) {
        foreground->SetSprite(std::move(sprite));
    }
}

void CurrentPlanetView::SetLayersAlpha(float foregroundAlpha) {
    if (Engine::Image* foreground = foregroundIconPlaceholder.Get()) {
        // The two alphas add up to 1: a foreground of 0.25 leaves the background at 0.75, and 1
        // hides it completely. The tint is reset to white each time.
        foreground->SetColor(Engine::Color(1.0F, 1.0F, 1.0F, foregroundAlpha));
    }
    if (Engine::Image* background = backgroundIconPlaceholder.Get()) {
        background->SetColor(Engine::Color(1.0F, 1.0F, 1.0F, 1.0F - foregroundAlpha));
    }
}

void CurrentPlanetView::UpdateTo(const UiPlanetViewSetup& setup) {
    // A quick second change drops the first one wherever it stands. If its icon had not been
    // pushed yet, it never is, and the new sequence goes straight to its own.
    lastUpdateTween.Kill();
    Engine::RectTransform* root = animationRoot.Get();
    // Without a root to scale there is no animation, so the new picture is shown at once and fully
    // opaque.
    if (root == nullptr) {
        PushNewForeground(setup.icon);
        SetLayersAlpha(1.0F);
        return;
    }
    Engine::Transform& scaled = root->GetTransform();
    // The callbacks run after this method has returned, so they hold a reference that they test on
    // each use and do not capture this.
    Engine::Ref<CurrentPlanetView> self = *this;
    // The icon is shared by copy because setup belongs to the caller: UpdateCraftingWindow passes
    // a local variable that is gone before the callback runs.
    std::shared_ptr<const Engine::Texture> icon = setup.icon;
    // The steps are shrink, swap, then fade in while growing back. With the defaults and a resting
    // scale of 1, the picture shrinks to 0.85 in 0.1 s and grows back in 0.2 s, and the fade takes
    // the first 0.1 s of that growth.
    Engine::Sequence sequence =
        Engine::Tween::Sequence()
            .Append(
                Engine::Tween::Scale(scaled, initialScale + scaleMagnitude, scaleDownDuration).SetEase(scaleDownEase))
            .AppendCallback([self, icon] {
                if (CurrentPlanetView* alive = self.Get()) {
                    alive->PushNewForeground(icon);
                }
            })
            .Append(Engine::Tween::Value(0.0F, 1.0F, scaleUpDuration * 0.5F,
                                         [self](float alpha) {
                                             if (CurrentPlanetView* alive = self.Get()) {
                                                 alive->SetLayersAlpha(alpha);
                                             }
                                         })
                        .SetEase(scaleUpEase))
            .Join(Engine::Tween::Scale(scaled, initialScale, scaleUpDuration).SetEase(scaleUpEase));
    // Kept so that the next UpdateTo can stop this sequence.
    lastUpdateTween = sequence.SetTarget(*this);
}

void PlanetsFogCarousel::Describe(Engine::TypeBuilder<PlanetsFogCarousel>& type) {
    type.Field("image", &PlanetsFogCarousel::image);
}

void PlanetsFogCarousel::UpdateSetup(const FogSetup& fogSetup) {
    if (Engine::Image* fog = image.Get()) {
        fog->SetColor(fogSetup.color);
    }
}

void PlanetSelectionPanel::Describe(Engine::TypeBuilder<PlanetSelectionPanel>& type) {
    type.Inject(&PlanetSelectionPanel::settings)
        .Inject(&PlanetSelectionPanel::planetsIterator)
        .Inject(&PlanetSelectionPanel::swipeController)
        .Inject(&PlanetSelectionPanel::levelProvider)
        .Field("planetProgressBar", &PlanetSelectionPanel::planetProgressBar)
        .Field("nextButton", &PlanetSelectionPanel::nextButton)
        .Field("previousButton", &PlanetSelectionPanel::previousButton)
        .Field("fogs", &PlanetSelectionPanel::fogs)
        .Field("currentPlanetView", &PlanetSelectionPanel::currentPlanetView);
}

int PlanetSelectionPanel::CurrentPlanetId() const {
    // Needs the iterator, which is optional, so callers have to know that it is there. Within the
    // panel, Start tests it before subscribing the handlers that lead here.
    return planetsIterator->GetCurrentPlanet().Id;
}

void PlanetSelectionPanel::Start() {
    // Leaving before anything is subscribed keeps the arrows and swipes from reaching methods that
    // use the iterator without testing it.
    if (!planetsIterator) {
        return;
    }
    if (PlanetsCarouselButton* next = nextButton.Get()) {
        next->OnPressed.Add(this, &PlanetSelectionPanel::TryMoveToNextPlanet);
    }
    if (PlanetsCarouselButton* previous = previousButton.Get()) {
        previous->OnPressed.Add(this, &PlanetSelectionPanel::TryMoveToPreviousPlanet);
    }
    if (PlanetSwipeController* swipes = swipeController.Get()) {
        swipes->OnSwipe.Add(this, &PlanetSelectionPanel::OnSwipe);
    }

    const UiPlanetViewSetup current = settings->GetView(CurrentPlanetId());
    std::vector<UiPlanetViewSetup> setups;
    std::vector<int> locked;
    const int levelNumber = levelProvider->GetCurrentLevelNumber();
    // Setups follow the iterator's order, with vanished planets left out, so the row assigns its
    // points in that order.
    for (const Engine::Ref<CraftingPlanet>& planet : planetsIterator->Planets) {
        if (const CraftingPlanet* alive = planet.Get()) {
            setups.push_back(settings->GetView(alive->Id));
            // A planet with UnlockLevel 5 is locked on level 4 and open on level 5.
            if (alive->UnlockLevel > levelNumber) {
                locked.push_back(alive->Id);
            }
        }
    }
    UpdateFogViewSetup(current);
    UpdateButtonsViewSetup(current);
    UpdateButtonsAvailability();
    if (CurrentPlanetView* view = currentPlanetView.Get()) {
        view->Initialize(current);
    }
    if (PlanetProgressBar* bar = planetProgressBar.Get()) {
        // The row needs its setups before a selection: UpdateSelectedPlanet looks points up by the
        // ids that Initialize stores.
        bar->Initialize(setups, locked);
        bar->UpdateSelectedPlanet(current.planetId);
    }
}

void PlanetSelectionPanel::TryMoveToNextPlanet() {
    // The result of the move is not needed. The refresh reads the current planet again, so it is
    // right whether or not the iterator moved.
    planetsIterator->TryMoveToNextPlanet();
    UpdateCraftingWindow();
}

void PlanetSelectionPanel::TryMoveToPreviousPlanet() {
    planetsIterator->TryMoveToPreviousPlanet();
    UpdateCraftingWindow();
}

void PlanetSelectionPanel::UpdateCraftingWindow() {
    // Fetched afresh from the iterator on each call, which lets a swipe that has already moved it
    // share this path with the arrows.
    const UiPlanetViewSetup current = settings->GetView(CurrentPlanetId());
    UpdateFogViewSetup(current);
    // The setup goes first and the availability second. UpdateSetup treats an arrow without a
    // button as enabled, so in the reverse order such an arrow would end up with the enabled look
    // on the last planet.
    UpdateButtonsViewSetup(current);
    UpdateButtonsAvailability();
    if (PlanetProgressBar* bar = planetProgressBar.Get()) {
        bar->UpdateSelectedPlanet(current.planetId);
    }
    if (CurrentPlanetView* view = currentPlanetView.Get()) {
        // Runs on every refresh, so the picture dips even when the planet stays the same.
        view->UpdateTo(current);
    }
}

void PlanetSelectionPanel::UpdateFogViewSetup(const UiPlanetViewSetup& setup) {
    for (const Engine::Ref<PlanetsFogCarousel>& fog : fogs) {
        if (PlanetsFogCarousel* alive = fog.Get()) {
            alive->UpdateSetup(setup.fogSetup);
        }
    }
}

void PlanetSelectionPanel::UpdateButtonsViewSetup(const UiPlanetViewSetup& setup) {
    // Both arrows get the same setup. They differ only in their availability, and a missing one is
    // skipped.
    for (PlanetsCarouselButton* button : {nextButton.Get(), previousButton.Get()}) {
        if (button != nullptr) {
            button->UpdateSetup(setup.switchSetup);
        }
    }
}

void PlanetSelectionPanel::UpdateButtonsAvailability() {
    if (PlanetsCarouselButton* next = nextButton.Get()) {
        // The iterator decides whether there is a reachable next planet, while going back depends
        // on the index alone: off at index 0, on from index 1.
        next->UpdateAvailability(planetsIterator->CanMoveToNextPlanet());
    }
    if (PlanetsCarouselButton* previous = previousButton.Get()) {
        previous->UpdateAvailability(planetsIterator->GetCurrentIndex() > 0);
    }
}

void PlanetTutorialButtonProvider::NotifyButtonsCreation(PlanetTutorialButton& tutorialButton,
                                                         PlanetsCarouselButton* nextButton) {
    // Both buttons are stored before the event is raised, so a listener that calls the getters
    // from its handler finds them. A later call replaces the pair and raises the event again.
    planetTutorialButton = tutorialButton;
    nextPlanetButton = nextButton;
    OnButtonsCreated.Raise();
}

void PlanetTutorialButton::Describe(Engine::TypeBuilder<PlanetTutorialButton>& type) {
    type.Inject(&PlanetTutorialButton::buttonProvider)
        .Field("Arrow", &PlanetTutorialButton::Arrow)
        .Field("nextPlanetButton", &PlanetTutorialButton::nextPlanetButton)
        .Method("Click", &PlanetTutorialButton::Click);
}

void PlanetTutorialButton::Start() {
    // Hands over this component and the panel's next arrow, which may be null. The provider has to
    // be injected by the time Start runs, as it is used without a test.
    buttonProvider->NotifyButtonsCreation(*this, nextPlanetButton.Get());
}

void PlanetTutorialButton::Click() {
    // The click is only passed on: the provider raises OnButtonClicked, and what follows is up to
    // its listeners.
    buttonProvider->PushClick();
}

void PlanetTutorialButton::Enable() {
    // Changes only whether the arrow takes clicks, and does nothing when there is no arrow.
    if (Engine::Button* arrow = Arrow.Get()) {
        arrow->SetInteractable(true);
    }
}

void PlanetTutorialButton::Disable() {
    if (Engine::Button* arrow = Arrow.Get()) {
        arrow->SetInteractable(false);
    }
}

}  // namespace Kestrova::Vortane::Game
