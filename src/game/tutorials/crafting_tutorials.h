#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/inject/lazy_injected.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/tutorials/tutorial_view.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class CraftingCrystalView;
class CraftingDeskController;
class ILevelProvider;
class IPlanetTutorialButtonProvider;

/// Seconds from the start of a crafting tutorial, or from a new stage of the planet tutorial, to the hand's flight.
inline constexpr double tutorialHintDelay = 0.75;
/// Seconds of each half of a hint's move to its next target: before it hides, and before it shows again.
inline constexpr double tutorialHintMoveStep = 0.1;

/// The hand that both crafting tutorials move: it flies to its target after a delay and hops between targets, and a
/// show still waiting gives way to whatever change of the hint came after it.
class CraftingTutorialHint : public Engine::Component {
public:
    Engine::OptionalLazyInjected<TutorialView> tutorialView;

protected:
    TutorialView* View() { return followedView.Get(tutorialView); }
    Engine::FireAndForget ShowAfter(double seconds);
    /// Hides the hand, then shows it flying to the current target.
    Engine::FireAndForget MoveHint();
    /// Shows the hand at the current target, once a show's wait has passed unchanged.
    virtual void ShowHint() = 0;
    void HideHint();
    /// Starts a change of the hint: a show still waiting gives way to it.
    std::uint32_t ChangeHint() { return ++hintChanges; }
    bool IsLatestChange(std::uint32_t change) const { return change == hintChanges; }

    bool showsHint = false;

private:
    FollowedTutorialView followedView;
    std::uint32_t hintChanges = 0;
};

/// The crystals that the hand leads through, in order, on one level.
struct CraftingLevelTutorialCondition {
    static void Describe(Engine::TypeBuilder<CraftingLevelTutorialCondition>& type);

    int level = 0;
    std::vector<Engine::Ref<CraftingCrystalView>> crystals;
};

/// On the levels that its conditions name, a pointing hand leads the player through the condition's crystals, and
/// the desk lets only the crystal that the hand points at be chosen. Nothing of it is saved: the hand shows again
/// whenever such a level is played again.
class CraftingLevelTutorial final : public CraftingTutorialHint {
public:
    static void Describe(Engine::TypeBuilder<CraftingLevelTutorial>& type);

    bool IsEnabled() const { return isEnabled; }
    CraftingCrystalView* GetCurrentTarget() const { return currentTarget.Get(); }
    int GetCurrentTargetIndex() const { return currentTargetIndex; }

    Engine::Injected<ILevelProvider> levelProvider;
    Engine::Ref<CraftingDeskController> deskController;
    /// The camera that sees the desk; the main camera when none is set.
    Engine::Ref<Engine::Camera> cam;
    std::vector<CraftingLevelTutorialCondition> levelConditions;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void Target(int index);
    void OnCrystalSelected(int index, const std::string& crystalId);
    void OnCrystalDeselecting(int index, const std::string& crystalId);
    void OnWeaponStartedCrafting(const std::string& weaponId);
    void ShowHint() override;

    bool isEnabled = false;
    Engine::Ref<CraftingCrystalView> currentTarget;
    int currentTargetIndex = 0;
    const CraftingLevelTutorialCondition* currentCondition = nullptr;
};

/// The crystals of the two-planet tutorial: the first is chosen on the planet where home opens, the second after the
/// tutorial arrow has led to the other planet.
struct CraftingPlanetTutorialCondition {
    static void Describe(Engine::TypeBuilder<CraftingPlanetTutorialCondition>& type);

    int level = 0;
    Engine::Ref<CraftingCrystalView> firstCrystal;
    Engine::Ref<CraftingCrystalView> secondCrystal;
};

/// On its level, the hand leads a craft across two planets: the first crystal, then the tutorial arrow of the planet
/// panel, then the second crystal on the planet that the arrow leads to. A chosen crystal cannot be taken back
/// meanwhile, and the way back to the first planet is closed until the craft.
class CraftingPlanetTutorial final : public CraftingTutorialHint {
public:
    static void Describe(Engine::TypeBuilder<CraftingPlanetTutorial>& type);

    bool IsEnabled() const { return isEnabled; }
    Engine::Transform* GetCurrentTarget() const { return currentTarget.Get(); }

    Engine::Injected<ILevelProvider> levelProvider;
    Engine::Injected<IPlanetTutorialButtonProvider> buttonProvider;
    Engine::Ref<CraftingDeskController> deskController;
    /// The camera that sees the desk; the main camera when none is set.
    Engine::Ref<Engine::Camera> cam;
    CraftingPlanetTutorialCondition planetTutorialCondition;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void Permit(CraftingCrystalView& crystal);
    void OnButtonsCreated();
    void OnTutorialButtonClicked();
    void OnCrystalSelected(int index, const std::string& crystalId);
    void OnCrystalDeselecting(int index, const std::string& crystalId);
    void OnWeaponStartedCrafting(const std::string& weaponId);
    Engine::FireAndForget PointAtTutorialButton();
    void ShowHint() override;

    bool isEnabled = false;
    Engine::Ref<Engine::Transform> currentTarget;
};

}  // namespace Kestrova::Vortane::Game
