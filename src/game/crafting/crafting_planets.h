#pragma once

#include <vector>

#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "framework/commands/injectable_view.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {
class IInputProvider;
class DragInfo;
}  // namespace Kestrova::Vortane::Framework

namespace Kestrova::Vortane::Game {

class CraftingDeskController;
class EnemyCharacterView;
class EnemyPlaceholder;
class IEnemyPreviewProvider;
class ILevelProvider;

/// The two doors of a planet's lab, which swing open about the vertical axis for the weapon's preview.
class DoorAnimator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DoorAnimator>& type);

    /// Ends once `normalizedRotationEndPoint` of the opening has passed, while the doors still swing.
    Engine::Task<> OpenDoor();

    Engine::Ref<Engine::Transform> leftDoor;
    Engine::Ref<Engine::Transform> rightDoor;
    /// Degrees that each door turns.
    float rotationAngle = 30.0F;
    /// Seconds of the whole opening.
    float rotationTime = 1.0F;
    float normalizedRotationEndPoint = 0.9F;
    Engine::Ease rotationEase = Engine::Ease::InQuad;
};

/// One planet of home: its desk, its doors, where the preview enemy stands, and its lab.
class CraftingPlanet final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CraftingPlanet>& type);

    /// The enemy of the current level's world, made at the placeholder.
    Engine::Task<Engine::Ref<EnemyCharacterView>> SpawnEnemy();
    Engine::Task<> OpenDoor();
    /// Locks the planet's desk.
    void Lock();
    /// Takes a lab back after the cameras have left the planet: it goes home to the planet's own anchor.
    void SetLab(Engine::Transform& lab);

    Engine::Injected<IEnemyPreviewProvider> EnemyPreviewProvider;
    /// What the planet selection panel looks its icons up by.
    int Id = 0;
    /// The level number from which the planet can be reached.
    int UnlockLevel = 1;
    Engine::Ref<Engine::Transform> Lab;
    /// The planet's own place for a lab.
    Engine::Ref<Engine::Transform> labParent;
    Engine::Ref<CraftingDeskController> craftingDesk;
    Engine::Ref<DoorAnimator> doorAnimator;
    Engine::Ref<EnemyPlaceholder> enemyPlaceholder;
};

/// The row of planets along x, and which of them the crafting cameras look at. Moving to another planet slides the
/// cameras' parent there and brings that planet's lab in front of the cameras once they arrive.
class PlanetsIterator final : public Framework::InjectableView<PlanetsIterator> {
public:
    static void Describe(Engine::TypeBuilder<PlanetsIterator>& type);

    CraftingPlanet& GetCurrentPlanet() const;
    int GetCurrentIndex() const { return currentIndex; }
    bool CanMoveToNextPlanet() const;
    bool CanMoveToPreviousPlanet() const { return currentIndex > 0; }
    void TryMoveToNextPlanet();
    void TryMoveToPreviousPlanet();
    /// Jumps, without a move, to the last planet that the current level reaches.
    void SetOnLastPlanet();
    float GetPlanetX() const;
    Engine::Transform* GetCurrentLab() const { return currentLab.Get(); }

    Engine::Injected<ILevelProvider> LevelProvider;
    Engine::Ref<Engine::Transform> craftingCamerasParent;
    /// From left to right, by rising unlock level.
    std::vector<Engine::Ref<CraftingPlanet>> Planets;
    /// Seconds of a move between planets.
    float transitionDuration = 0.5F;
    Engine::Ease ease = Engine::Ease::InOutQuad;

private:
    Engine::FireAndForget MoveTo(int index);
    void ShowLab(CraftingPlanet& planet);

    Engine::Ref<Engine::Transform> currentLab;
    Engine::Ref<CraftingPlanet> previousPlanet;
    int currentIndex = 0;
};

/// Changes planets on a horizontal swipe: to the left for the next one, to the right for the previous one.
class PlanetSwipeController final : public Framework::InjectableView<PlanetSwipeController> {
public:
    static void Describe(Engine::TypeBuilder<PlanetSwipeController>& type);

    /// After each swipe to either side, whether or not the planet changed.
    Engine::Event<> OnSwipe;

    Engine::Injected<Framework::IInputProvider> InputProvider;
    Engine::Ref<PlanetsIterator> planetsIterator;
    /// Screen pixels.
    float minSwipeLenght = 100.0F;
    /// Degrees from the horizontal.
    float maxSwipeAngle = 30.0F;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnDragEnd(const Framework::DragInfo& drag);

    float maxSwipeAngleCos = 0.0F;
    bool listening = false;
};

}  // namespace Kestrova::Vortane::Game
