#pragma once

#include <vector>

#include "engine/async/event.h"
#include "engine/async/ref.h"
#include "engine/inject/lazy_injected.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/crafting/crafting_scene.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class CraftingDeskController;
class ILevelProvider;
class PlanetSwipeController;
class PlanetsIterator;

/// An arrow of the planet panel. Its look follows the current planet, and a crystal chosen while the desk is locked
/// turns it off until the panel's next refresh.
class PlanetsCarouselButton final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlanetsCarouselButton>& type);

    /// The button's click.
    void Invoke();
    void UpdateSetup(const PlanetSwitchSetup& setup);
    void UpdateAvailability(bool isEnabled);

    Engine::Event<> OnPressed;

    /// Optional: an arrow without a desk never turns itself off.
    Engine::OptionalLazyInjected<CraftingDeskController> craftingDesk;
    Engine::Ref<Engine::Image> viewImage;
    Engine::Ref<Engine::Button> ButtonComponent;
    PlanetSwitchSetup currentSetup;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnCrystalSelected(int index, const std::string& crystalId);

    Engine::Ref<CraftingDeskController> subscribedDesk;
};

/// One planet's point in the panel's row: its icon, a lock while it cannot be reached, enlarged while current.
class PlanetProgressBarPoint final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlanetProgressBarPoint>& type);

    void Initialize(const UiPlanetViewSetup& setup);
    void Lock();
    void Unlock();
    void Select() { ScaleTo(selectedScale); }
    void Deselect() { ScaleTo(initialScale); }
    void ScaleTo(Engine::Vector3 scale);
    int PlanetId() const { return initializedSetup.planetId; }

    Engine::Ref<Engine::Image> iconPlaceholder;
    Engine::Ref<Engine::Image> lockIcon;
    Engine::Color lockedColor{0.0F, 0.0F, 0.0F, 0.0F};
    Engine::Color unlockedColor = Engine::Color::White();
    Engine::Vector3 selectedScale{1.5F};
    float scaleDuration = 0.3F;
    Engine::Ease scaleEase = Engine::Ease::Linear;

private:
    Engine::Vector3 initialScale{1.0F};
    Engine::Tween scaleTween;
    UiPlanetViewSetup initializedSetup;
};

/// The row of planet points, in planet order.
class PlanetProgressBar final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlanetProgressBar>& type);

    void Initialize(const std::vector<UiPlanetViewSetup>& planetsSetups, const std::vector<int>& lockedPlanetsIds);
    void UpdateSelectedPlanet(int planetId);
    /// Null for an id without a point.
    PlanetProgressBarPoint* GetPointFor(int planetId) const;

    std::vector<Engine::Ref<PlanetProgressBarPoint>> points;

private:
    int lastSelectedId = -1;
};

/// The current planet's picture, cross-faded to the next one while it dips in scale.
class CurrentPlanetView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CurrentPlanetView>& type);

    void Initialize(const UiPlanetViewSetup& setup);
    void UpdateTo(const UiPlanetViewSetup& setup);
    void PushNewForeground(std::shared_ptr<const Engine::Texture> sprite);
    void SetLayersAlpha(float foregroundAlpha);

    Engine::Ref<Engine::RectTransform> animationRoot;
    Engine::Ref<Engine::Image> backgroundIconPlaceholder;
    Engine::Ref<Engine::Image> foregroundIconPlaceholder;
    float scaleDownDuration = 0.1F;
    Engine::Ease scaleDownEase = Engine::Ease::InQuad;
    /// Added to the initial scale at the bottom of the dip.
    Engine::Vector3 scaleMagnitude{-0.15F};
    float scaleUpDuration = 0.2F;
    Engine::Ease scaleUpEase = Engine::Ease::OutQuad;

private:
    Engine::Vector3 initialScale{1.0F};
    Engine::Tween lastUpdateTween;
};

/// A fog image tinted in the current planet's colour.
class PlanetsFogCarousel final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlanetsFogCarousel>& type);

    void UpdateSetup(const FogSetup& fogSetup);

    Engine::Ref<Engine::Image> image;
};

/// Chooses the planet to craft on: arrows and swipes move the cameras, and every move refreshes the picture, the row
/// of points, the arrows and the fog.
class PlanetSelectionPanel final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlanetSelectionPanel>& type);

    int CurrentPlanetId() const;
    void TryMoveToNextPlanet();
    void TryMoveToPreviousPlanet();
    void OnSwipe() { UpdateCraftingWindow(); }
    void UpdateCraftingWindow();
    void UpdateFogViewSetup(const UiPlanetViewSetup& setup);
    void UpdateButtonsViewSetup(const UiPlanetViewSetup& setup);
    void UpdateButtonsAvailability();

    Engine::Injected<const CraftingPlanetsUiSettings> settings;
    /// Both optional: the window opened away from home, where there are no planets, leaves its panel as it is.
    Engine::OptionalLazyInjected<PlanetsIterator> planetsIterator;
    Engine::OptionalLazyInjected<PlanetSwipeController> swipeController;
    Engine::Injected<ILevelProvider> levelProvider;
    Engine::Ref<PlanetProgressBar> planetProgressBar;
    Engine::Ref<PlanetsCarouselButton> nextButton;
    Engine::Ref<PlanetsCarouselButton> previousButton;
    std::vector<Engine::Ref<PlanetsFogCarousel>> fogs;
    Engine::Ref<CurrentPlanetView> currentPlanetView;

protected:
    void Start() override;
};

class PlanetTutorialButton;

/// Hands the planet tutorial the two panel buttons it needs, once they exist, and relays the tutorial arrow's clicks.
class IPlanetTutorialButtonProvider {
public:
    virtual ~IPlanetTutorialButtonProvider() = default;

    /// Null until the buttons announce themselves; then the last that did.
    virtual PlanetTutorialButton* GetPlanetTutorialButton() const = 0;
    virtual PlanetsCarouselButton* GetNextPlanetButton() const = 0;
    virtual void PushClick() = 0;
    virtual void NotifyButtonsCreation(PlanetTutorialButton& planetTutorialButton,
                                       PlanetsCarouselButton* nextPlanetButton) = 0;

    Engine::Event<> OnButtonsCreated;
    Engine::Event<> OnButtonClicked;
};

class PlanetTutorialButtonProvider final : public IPlanetTutorialButtonProvider {
public:
    PlanetTutorialButton* GetPlanetTutorialButton() const override { return planetTutorialButton.Get(); }
    PlanetsCarouselButton* GetNextPlanetButton() const override { return nextPlanetButton.Get(); }
    void PushClick() override { OnButtonClicked.Raise(); }
    void NotifyButtonsCreation(PlanetTutorialButton& tutorialButton, PlanetsCarouselButton* nextButton) override;

private:
    Engine::Ref<PlanetTutorialButton> planetTutorialButton;
    Engine::Ref<PlanetsCarouselButton> nextPlanetButton;
};

/// The arrow that the planet tutorial points at.
class PlanetTutorialButton final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlanetTutorialButton>& type);

    /// The arrow's click.
    void Click();
    void Enable();
    void Disable();

    Engine::Injected<IPlanetTutorialButtonProvider> buttonProvider;
    Engine::Ref<Engine::Button> Arrow;
    Engine::Ref<PlanetsCarouselButton> nextPlanetButton;

protected:
    void Start() override;
};

}  // namespace Kestrova::Vortane::Game
