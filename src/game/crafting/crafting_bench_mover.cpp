/*
 * Turns drags on the screen into page turns of the crafting bench. The controller hears drag
 * start, drag and drag end from the input provider, measures each step as an angle about the bench
 * and passes it to the desk mover, which rotates the bench at once. Past half a page, or at the
 * drag's end, the controller picks a page, and the mover has the animator tween the podium to that
 * page's absolute angle. A step that turns the bench is also raised as an event, from which the
 * sound component makes haptic ticks.
 */
#include "game/crafting/crafting_bench_mover.h"

#include <cmath>
#include <cstdlib>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "framework/input/drag_info.h"
#include "framework/input/input_provider.h"
#include "framework/tools/extensions.h"
#include "game/common/required.h"
#include "game/levels/cameras/game_cameras.h"
#include "game/sound/vortane_sounds.h"

namespace Kestrova::Vortane::Game {

void CraftBenchAnimator::Describe(Engine::TypeBuilder<CraftBenchAnimator>& type) {
    type.Field("toDefaultRotation", &CraftBenchAnimator::toDefaultRotation)
        .Field("duration", &CraftBenchAnimator::duration)
        .Field("moveToDuration", &CraftBenchAnimator::moveToDuration)
        .Field("endAngle", &CraftBenchAnimator::endAngle)
        .Field("podiumLevels", &CraftBenchAnimator::podiumLevels)
        .Method("MovePodiumLevelsInDifferentDirections", &CraftBenchAnimator::MovePodiumLevelsInDifferentDirections);
}

Engine::Task<> CraftBenchAnimator::MovePodiumToAngle(Engine::Vector3 angles) {
    moveTween.Kill();
    moveTween =
        Engine::Tween::Rotate(GetTransform(), angles, moveToDuration).SetEase(toDefaultRotation).SetTarget(*this);
    // The coroutine waits on its own copy of the handle, because a later call replaces moveTween
    // while this one is still suspended.
    const Engine::Tween turn = moveTween;
    co_await turn;
}

Engine::Task<> CraftBenchAnimator::MovePodiumToDefaultRotation() {
    return MovePodiumToAngle(Engine::Vector3(0.0F));
}

// The spins are started in one pass and not awaited, so the levels turn together. With endAngle at
// −180 the first level turns by −180 degrees, the second by +180 and the third by −180 again.
Engine::FireAndForget CraftBenchAnimator::MovePodiumLevelsInDifferentDirections() {
    co_await MovePodiumToDefaultRotation();
    float sign = 1.0F;
    for (const Engine::Ref<Engine::Transform>& level : podiumLevels) {
        if (Engine::Transform* transform = level.Get()) {
            Engine::Tween::RotateBy(*transform, Engine::Vector3(0.0F, sign * endAngle, 0.0F), duration,
                                    Engine::Space::Self)
                .SetEase(toDefaultRotation)
                .SetTarget(*this);
        }
        // The sign flips for a missing level too, so the levels after it keep their directions.
        sign = -sign;
    }
}

void CraftingDeskMover::Describe(Engine::TypeBuilder<CraftingDeskMover>& type) {
    type.Field("craftBenchAnimator", &CraftingDeskMover::craftBenchAnimator)
        .Field("defaultViewAngle", &CraftingDeskMover::defaultViewAngle)
        .Field("rotationSpeed", &CraftingDeskMover::rotationSpeed);
}

void CraftingDeskMover::RotateSceneTo(float yAngle) {
    GetTransform().Rotate(Engine::Vector3(0.0F, yAngle, 0.0F), Engine::Space::Self);
}

bool CraftingDeskMover::IsCanSwitchToNextSegment(float angle) const {
    return std::abs(angle * rotationSpeed) > defaultViewAngle / 2.0F;
}

// Here `segment` is the page being left: from page 0 with direction +1 the podium goes to 60
// degrees, from page −1 with direction +1 to 0.
void CraftingDeskMover::MoveToNextSegment(Engine::Vector2 direction, int segment) {
    MoveToAngle((direction.x + static_cast<float>(segment)) * defaultViewAngle);
}

void CraftingDeskMover::MoveToNearestSegment(Engine::Vector2 /*direction*/, int segment) {
    MoveToAngle(static_cast<float>(segment) * defaultViewAngle);
}

void CraftingDeskMover::MoveToAngle(float yAngle) {
    // The turn runs on by itself; nobody waits for it.
    Required(craftBenchAnimator, *this, "craftBenchAnimator").MovePodiumToAngle(Engine::Vector3(0.0F, yAngle, 0.0F));
}

void CraftingBenchMoverController::Describe(Engine::TypeBuilder<CraftingBenchMoverController>& type) {
    type.Inject(&CraftingBenchMoverController::InputProvider)
        .Inject(&CraftingBenchMoverController::CamerasController)
        .Field("craftingDeskMover", &CraftingBenchMoverController::craftingDeskMover)
        .Field("pagesCount", &CraftingBenchMoverController::pagesCount)
        .Field("swipeThreshold", &CraftingBenchMoverController::swipeThreshold);
}

Engine::Vector2 CraftingBenchMoverController::DragDirection() const {
    return currentDragAngle > 0.0F ? Engine::Vector2(1.0F, 0.0F) : Engine::Vector2(-1.0F, 0.0F);
}

void CraftingBenchMoverController::Start() {
    InputProvider->OnDragStart.Add(this, &CraftingBenchMoverController::OnDragStart);
    InputProvider->OnDrag.Add(this, &CraftingBenchMoverController::OnDrag);
    InputProvider->OnDragEnd.Add(this, &CraftingBenchMoverController::OnDragEnd);
    listening = true;
}

void CraftingBenchMoverController::Destroyed() {
    DisableMover();
}

// Reached both by an explicit call and from Destroyed; `listening` makes the second run do
// nothing, and also covers a component destroyed before Start has subscribed.
void CraftingBenchMoverController::DisableMover() {
    if (!listening) {
        return;
    }
    InputProvider->OnDragStart.Remove(this, &CraftingBenchMoverController::OnDragStart);
    InputProvider->OnDrag.Remove(this, &CraftingBenchMoverController::OnDrag);
    InputProvider->OnDragEnd.Remove(this, &CraftingBenchMoverController::OnDragEnd);
    listening = false;
}

std::optional<Engine::Vector3> CraftingBenchMoverController::PointOnPlane(Engine::Vector2 screenPosition) {
    Engine::Camera* camera = CamerasController ? CamerasController->GetMainCamera() : Engine::Camera::FindMain();
    if (camera == nullptr) {
        return std::nullopt;
    }
    return Framework::TryGetPointOnVerticalPlane(*camera, screenPosition);
}

CraftingDeskMover& CraftingBenchMoverController::GetMover() const {
    return Required(craftingDeskMover, *this, "craftingDeskMover");
}

bool CraftingBenchMoverController::HasPageAhead() const {
    // With 3 pages lastPage is 1, so page 1 has nothing ahead on the positive side (|1 + 1| = 2),
    // while page 0 has a neighbour on both.
    const int lastPage = (pagesCount - 1) / 2;
    return std::abs(currentPage + static_cast<int>(DragDirection().x)) <= lastPage;
}

void CraftingBenchMoverController::FlipPage() {
    // The direction is read once, before currentDragAngle is cleared, since it is derived from
    // that angle's sign. The mover needs the old page, so it is called before currentPage
    // advances.
    const Engine::Vector2 direction = DragDirection();
    GetMover().MoveToNextSegment(direction, currentPage);
    currentPage += static_cast<int>(direction.x);
    currentDragAngle = 0.0F;
}

void CraftingBenchMoverController::OnDragStart(const Framework::DragInfo& drag) {
    const std::optional<Engine::Vector3> point = PointOnPlane(drag.GetCurrentPosition());
    if (!point) {
        // Without a point isDragging stays false, and OnDrag ignores the moves until a later drag
        // start finds one.
        return;
    }
    isDragging = true;
    currentPosition = *point;
}

void CraftingBenchMoverController::OnDrag(const Framework::DragInfo& drag) {
    if (!isDragging) {
        return;
    }
    const std::optional<Engine::Vector3> point = PointOnPlane(drag.GetCurrentPosition());
    if (!point) {
        // The previous point is kept, so the next step that does hit the plane covers the whole
        // gap.
        return;
    }
    CraftingDeskMover& mover = GetMover();
    // Angles are taken about the bench's own axis, which meets the world's origin on the first planet only: the
    // others stand along x.
    const Engine::Vector2 axis(mover.GetTransform().GetPosition());
    const float stepAngle =
        Framework::SignedAngle(Engine::Vector2(*point) - axis, Engine::Vector2(currentPosition) - axis);
    currentDragAngle += stepAngle;
    currentPosition = *point;
    // At the last page the bench stays still and the sum is dropped, so pulling against the end
    // builds up nothing towards a flip. The sum is updated first because HasPageAhead takes its
    // side from it.
    if (!HasPageAhead()) {
        currentDragAngle = 0.0F;
        return;
    }
    mover.RotateSceneTo(mover.rotationSpeed * stepAngle);
    OnSceneRotated.Raise(stepAngle);
    if (mover.IsCanSwitchToNextSegment(currentDragAngle)) {
        FlipPage();
        // Clearing isDragging makes the rest of this drag idle while the podium tweens, and
        // isSceneMoved tells OnDragEnd that the page is already chosen.
        isDragging = false;
        isSceneMoved = true;
    }
}

void CraftingBenchMoverController::OnDragEnd(const Framework::DragInfo& drag) {
    if (!isSceneMoved) {
        if (HasPageAhead() && Framework::IsSwipe(drag, swipeThreshold)) {
            FlipPage();
        } else {
            GetMover().MoveToNearestSegment(DragDirection(), currentPage);
        }
        currentDragAngle = 0.0F;
    }
    isDragging = false;
    isSceneMoved = false;
}

void CraftingBenchMoverSounds::Describe(Engine::TypeBuilder<CraftingBenchMoverSounds>& type) {
    type.Inject(&CraftingBenchMoverSounds::Sounds)
        .Field("craftingBenchMoverController", &CraftingBenchMoverSounds::craftingBenchMoverController)
        .Field("onMove", &CraftingBenchMoverSounds::onMove)
        .Field("hapticPerAngle", &CraftingBenchMoverSounds::hapticPerAngle);
}

void CraftingBenchMoverSounds::Start() {
    Required(craftingBenchMoverController, *this, "craftingBenchMoverController")
        .OnSceneRotated.Add(this, &CraftingBenchMoverSounds::OnSceneRotated);
}

void CraftingBenchMoverSounds::OnSceneRotated(float angle) {
    // Back and forth both add up. The sum restarts from zero after a tick and the excess is not
    // carried over: with a limit of 2, three steps of 0.8 reach 2.4 and give one tick, and a
    // single step of 5 gives one as well.
    angleSum += std::abs(angle);
    if (angleSum > hapticPerAngle) {
        Sounds->PlayHaptic(onMove);
        angleSum = 0.0F;
    }
}

}  // namespace Kestrova::Vortane::Game
