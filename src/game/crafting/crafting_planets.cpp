/*
 * Moves the crafting cameras along a row of planets and keeps a lab in front of them, with a swipe
 * as the trigger. A long and level enough swipe changes the current index, the cameras' parent
 * slides to that planet's x, and the labs are swapped after the slide. The swap relies on the lab
 * on show and the planet it belongs to, both first filled by SetOnLastPlanet; without that call
 * the first swap has no placement to copy and no lab to send home.
 */
#include "game/crafting/crafting_planets.h"

#include <cmath>

#include "engine/async/combinators.h"
#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "framework/input/drag_info.h"
#include "framework/input/input_provider.h"
#include "game/common/level.h"
#include "game/common/required.h"
#include "game/crafting/crafting_desk.h"
#include "game/crafting/enemy_preview.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/enemies_challenge.h"

namespace Kestrova::Vortane::Game {

void DoorAnimator::Describe(Engine::TypeBuilder<DoorAnimator>& type) {
    type.Field("leftDoor", &DoorAnimator::leftDoor)
        .Field("rightDoor", &DoorAnimator::rightDoor)
        .Field("rotationAngle", &DoorAnimator::rotationAngle)
        .Field("rotationTime", &DoorAnimator::rotationTime)
        .Field("normalizedRotationEndPoint", &DoorAnimator::normalizedRotationEndPoint)
        .Field("rotationEase", &DoorAnimator::rotationEase);
}

// Neither swing is awaited; only the timer at the end is, and it runs even when a door is missing.
// The two turns take opposite signs, so the doors mirror each other.
Engine::Task<> DoorAnimator::OpenDoor() {
    if (Engine::Transform* left = leftDoor.Get()) {
        Engine::Tween::RotateBy(*left, Engine::Vector3(0.0F, -rotationAngle, 0.0F), rotationTime, Engine::Space::Self)
            .SetEase(rotationEase);
    }
    if (Engine::Transform* right = rightDoor.Get()) {
        Engine::Tween::RotateBy(*right, Engine::Vector3(0.0F, rotationAngle, 0.0F), rotationTime, Engine::Space::Self)
            .SetEase(rotationEase);
    }
    // With the defaults, 1.0 * 0.9 gives 0.9 seconds, so the caller resumes with 0.1 seconds of
    // the swing left.
    co_await Engine::Seconds(static_cast<double>(rotationTime) * static_cast<double>(normalizedRotationEndPoint));
}

void CraftingPlanet::Describe(Engine::TypeBuilder<CraftingPlanet>& type) {
    type.Inject(&CraftingPlanet::EnemyPreviewProvider)
        .Field("Id", &CraftingPlanet::Id)
        .Field("UnlockLevel", &CraftingPlanet::UnlockLevel)
        .Field("Lab", &CraftingPlanet::Lab)
        .Field("labParent", &CraftingPlanet::labParent)
        .Field("craftingDesk", &CraftingPlanet::craftingDesk)
        .Field("doorAnimator", &CraftingPlanet::doorAnimator)
        .Field("enemyPlaceholder", &CraftingPlanet::enemyPlaceholder);
}

Engine::Task<Engine::Ref<EnemyCharacterView>> CraftingPlanet::SpawnEnemy() {
    EnemyPlaceholder& placeholder = Required(enemyPlaceholder, *this, "enemyPlaceholder");
    // Spawn takes no argument, so the type has to be on the placeholder first.
    placeholder.enemyType = EnemyPreviewProvider->GetEnemyForCurrentLevel();
    return placeholder.Spawn();
}

Engine::Task<> CraftingPlanet::OpenDoor() {
    if (DoorAnimator* doors = doorAnimator.Get()) {
        return doors->OpenDoor();
    }
    // A planet without doors gives a finished task, so callers can await the result either way.
    return Engine::CompletedTask();
}

void CraftingPlanet::Lock() {
    Required(craftingDesk, *this, "craftingDesk").LockInteraction();
}

// The parent changes before the local reset because the zeros count from the new parent, which
// puts the lab exactly on the anchor. The planet's own transform serves when labParent is unset.
void CraftingPlanet::SetLab(Engine::Transform& lab) {
    Engine::Transform& anchor = labParent ? *labParent : GetTransform();
    lab.GetObject().SetParent(&anchor.GetObject(), false);
    lab.SetLocalPosition(Engine::Vector3(0.0F));
    lab.SetLocalRotation(Engine::QuaternionIdentity());
    Lab = lab;
    lab.GetObject().SetActive(false);
}

// The current index, the lab on show and the previous planet are not described here: they are
// runtime state kept by SetOnLastPlanet, MoveTo and ShowLab.
void PlanetsIterator::Describe(Engine::TypeBuilder<PlanetsIterator>& type) {
    type.Base<InjectableView<PlanetsIterator>>()
        .Inject(&PlanetsIterator::LevelProvider)
        .Field("craftingCamerasParent", &PlanetsIterator::craftingCamerasParent)
        .Field("Planets", &PlanetsIterator::Planets)
        .Field("transitionDuration", &PlanetsIterator::transitionDuration)
        .Field("ease", &PlanetsIterator::ease);
}

CraftingPlanet& PlanetsIterator::GetCurrentPlanet() const {
    // The range test precedes the indexing. An empty list also ends here, since index 0 is not
    // below size 0.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(Planets.size()) || !Planets[currentIndex]) {
        throw Engine::Error(Engine::Format("\"{0}\" has no planet at {1}: list the scene's planets in Planets.",
                                           GetObject().GetPath(), currentIndex));
    }
    return *Planets[currentIndex];
}

bool PlanetsIterator::CanMoveToNextPlanet() const {
    const int next = currentIndex + 1;
    // Looks one step ahead only, so an empty slot or a locked planet also closes off those beyond
    // it. Level 5 is enough for an UnlockLevel of 5.
    return next < static_cast<int>(Planets.size()) && Planets[next] &&
           LevelProvider->GetCurrentLevelNumber() >= Planets[next]->UnlockLevel;
}

float PlanetsIterator::GetPlanetX() const {
    return GetCurrentPlanet().GetTransform().GetPosition().x;
}

void PlanetsIterator::SetOnLastPlanet() {
    Engine::Transform& cameras = Required(craftingCamerasParent, *this, "craftingCamerasParent");
    // Walks forward from the present index, never back. With unlock levels 1, 5 and 10 at level 7,
    // index 0 becomes 1 and stays there, as 7 is below 10. If no step is taken, the cameras are
    // not moved.
    while (CanMoveToNextPlanet()) {
        ++currentIndex;
        Engine::Vector3 position = cameras.GetPosition();
        position.x = GetPlanetX();
        cameras.SetPosition(position);
    }
    for (const Engine::Ref<CraftingPlanet>& planet : Planets) {
        if (CraftingPlanet* alive = planet.Get(); alive != nullptr && alive->Lab) {
            alive->Lab->GetObject().SetActive(false);
        }
    }
    CraftingPlanet& current = GetCurrentPlanet();
    if (Engine::Transform* lab = current.Lab.Get()) {
        // Attached after the cameras have jumped; its placement is the one that ShowLab passes on
        // to later labs.
        lab->GetObject().SetParent(&cameras.GetObject(), true);
        lab->GetObject().SetActive(true);
        currentLab = *lab;
    }
    previousPlanet = current;
}

void PlanetsIterator::TryMoveToNextPlanet() {
    if (CanMoveToNextPlanet()) {
        MoveTo(currentIndex + 1);
    }
}

void PlanetsIterator::TryMoveToPreviousPlanet() {
    if (CanMoveToPreviousPlanet()) {
        MoveTo(currentIndex - 1);
    }
}

Engine::FireAndForget PlanetsIterator::MoveTo(int index) {
    // Set before the slide because GetPlanetX reads it, so the current planet is already the
    // destination while the cameras travel.
    currentIndex = index;
    Engine::Transform& cameras = Required(craftingCamerasParent, *this, "craftingCamerasParent");
    co_await Engine::Tween::MoveX(cameras, GetPlanetX(), transitionDuration).SetEase(ease);
    // Looks the planet up again instead of keeping it from before the wait: if another move began
    // meanwhile, the latest destination's lab is shown.
    ShowLab(GetCurrentPlanet());
}

void PlanetsIterator::ShowLab(CraftingPlanet& planet) {
    Engine::Transform& cameras = Required(craftingCamerasParent, *this, "craftingCamerasParent");
    Engine::Transform* shown = currentLab.Get();
    // A lab already on show is left alone, as when the second of two overlapping moves ends on the
    // same planet.
    if (Engine::Transform* lab = planet.Lab.Get(); lab != nullptr && lab != shown) {
        lab->GetObject().SetParent(&cameras.GetObject(), true);
        if (shown != nullptr) {
            // Must precede SetLab, which takes the shown lab home and with it the placement to
            // copy.
            lab->SetPositionAndRotation(shown->GetPosition(), shown->GetRotation());
        }
        lab->GetObject().SetActive(true);
        if (CraftingPlanet* previous = previousPlanet.Get(); previous != nullptr && shown != nullptr) {
            previous->SetLab(*shown);
        }
        currentLab = *lab;
    }
    previousPlanet = planet;
}

void PlanetSwipeController::Describe(Engine::TypeBuilder<PlanetSwipeController>& type) {
    type.Base<InjectableView<PlanetSwipeController>>()
        .Inject(&PlanetSwipeController::InputProvider)
        .Field("planetsIterator", &PlanetSwipeController::planetsIterator)
        .Field("minSwipeLenght", &PlanetSwipeController::minSwipeLenght)
        .Field("maxSwipeAngle", &PlanetSwipeController::maxSwipeAngle);
}

void PlanetSwipeController::Start() {
    InputProvider->OnDragEnd.Add(this, &PlanetSwipeController::OnDragEnd);
    listening = true;
    // Worked out once, so later changes to maxSwipeAngle have no effect on swipes.
    maxSwipeAngleCos = std::cos(glm::radians(maxSwipeAngle));
}

void PlanetSwipeController::Destroyed() {
    // Removes the handler only if Start added it.
    if (listening) {
        InputProvider->OnDragEnd.Remove(this, &PlanetSwipeController::OnDragEnd);
        listening = false;
    }
}

void PlanetSwipeController::OnDragEnd(const Framework::DragInfo& drag) {
    const Engine::Vector2 swipe = drag.GetOverallDelta();
    const float length = glm::length(swipe);
    // The zero test protects the divisions below when the minimum length is set to 0.
    if (length < minSwipeLenght || length <= 0.0F) {
        return;
    }
    PlanetsIterator& planets = Required(planetsIterator, *this, "planetsIterator");
    // x / length is the cosine of the angle from the horizontal. With 30 degrees the limit is
    // about 0.866: a drag of (-200, 50) gives 0.97 and goes to the next planet, while (-100, 100)
    // gives 0.71 and raises nothing.
    if (-swipe.x / length >= maxSwipeAngleCos) {
        planets.TryMoveToNextPlanet();
    } else if (swipe.x / length >= maxSwipeAngleCos) {
        planets.TryMoveToPreviousPlanet();
    } else {
        return;
    }
    OnSwipe.Raise();
}

}  // namespace Kestrova::Vortane::Game
