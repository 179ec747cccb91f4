/*
 * Moves the enemy's body each frame and keeps its animation in step. Two independent tweens drive
 * it, one for the run speed and one for the multiplier, and each has an instant counterpart that
 * kills the tween before writing. Update multiplies these with the top speed and its cap, shifts
 * the body along its flattened forward direction, then passes run speed and multiplier to the
 * animator.
 */
#include "game/enemies/character/entity_movement.h"

#include <cmath>

#include "engine/async/scheduler.h"
#include "engine/scene/object.h"
#include "game/enemies/character/standard_enemy_animator.h"

namespace Kestrova::Vortane::Game {

void EntityMovement::Describe(Engine::TypeBuilder<EntityMovement>& type) {
    type.Field("animatorObject", &EntityMovement::animatorObject)
        .Field("targetRigidbody", &EntityMovement::targetRigidbody)
        .Field("movesIncreasingSpeedTime", &EntityMovement::movesIncreasingSpeedTime)
        .Field("movesAccelerationEase", &EntityMovement::movesAccelerationEase)
        .Field("movesSlowDownSpeedTime", &EntityMovement::movesSlowDownSpeedTime)
        .Field("movesSlowDownEase", &EntityMovement::movesSlowDownEase)
        .Field("maxSpeed", &EntityMovement::maxSpeed)
        .Field("maxSpeedMultiplier", &EntityMovement::maxSpeedMultiplier)
        .Field("accelerationTime", &EntityMovement::accelerationTime)
        .Field("accelerationEase", &EntityMovement::accelerationEase)
        .Field("slowDownTime", &EntityMovement::slowDownTime)
        .Field("slowDownEase", &EntityMovement::slowDownEase)
        .Method("InstantMove", &EntityMovement::InstantMove)
        .Method("InstantStop", &EntityMovement::InstantStop);
}

// The animator is looked up once, on the object that holds the referenced transform. Without one
// the enemy still moves, and UpdateViewSpeed does nothing.
void EntityMovement::Created() {
    if (Engine::Transform* holder = animatorObject.Get()) {
        animator = holder->GetObject().GetComponent<IEntityMovementAnimator>();
    }
}

// An equal target takes the slow-down branch, with a duration of 0.
Engine::Task<> EntityMovement::ChangeMovementSpeedTo(float target) {
    return currentNormalizedSpeed < target ? ChangeRunSpeedTo(target, accelerationTime, accelerationEase)
                                           : ChangeRunSpeedTo(target, slowDownTime, slowDownEase);
}

Engine::Task<> EntityMovement::ChangeRunSpeedTo(float target, float fullChangeTime, Engine::Ease ease) {
    // The running tween writes the same field, so it has to end before a new one starts from the
    // current value.
    speedRunChangeTween.Kill();
    requestedNormalizedSpeed = target;
    // Time scales with the distance to cover: from 0.25 to 1 with a full time of 3 takes 0.75 x 3
    // = 2.25 seconds.
    const float duration = std::abs(target - currentNormalizedSpeed) * fullChangeTime;
    speedRunChangeTween = Engine::Tween::Value(currentNormalizedSpeed, target, duration,
                                               [this](float value) { currentNormalizedSpeed = value; })
                              .SetEase(ease)
                              .SetTarget(*this);
    return speedRunChangeTween.AsTask();
}

// Leaves the requested speed alone. After Move, an InstantStop sets the run speed to 0 while the
// request stays 1, which is what InstantResumeRequestedSpeed returns to.
void EntityMovement::InstantChangeMovementSpeedTo(float normalizedSpeed) {
    speedRunChangeTween.Kill();
    currentNormalizedSpeed = normalizedSpeed;
}

Engine::Task<> EntityMovement::ChangeMovesSpeedMultiplierTo(float target) {
    return movesSpeedMultiplier < target
               ? ChangeMovesSpeedMultiplierTo(target, movesIncreasingSpeedTime, movesAccelerationEase)
               : ChangeMovesSpeedMultiplierTo(target, movesSlowDownSpeedTime, movesSlowDownEase);
}

Engine::Task<> EntityMovement::ChangeMovesSpeedMultiplierTo(float target, float fullChangeTime, Engine::Ease ease) {
    movesSpeedChangeTween.Kill();
    const float duration = std::abs(target - movesSpeedMultiplier) * fullChangeTime;
    // Goes through the setter on each step, so the cached speed is dropped and the animator
    // follows at once.
    movesSpeedChangeTween = Engine::Tween::Value(movesSpeedMultiplier, target, duration,
                                                 [this](float value) { SetMovesSpeedMultiplier(value); })
                                .SetEase(ease)
                                .SetTarget(*this);
    return movesSpeedChangeTween.AsTask();
}

void EntityMovement::InstantChangeMovesSpeedMultiplierTo(float target) {
    movesSpeedChangeTween.Kill();
    SetMovesSpeedMultiplier(target);
}

// With a cap of 0 this reads 0 even if the run tween has reached 1, so the animator is not shown
// running on the spot.
float EntityMovement::CurrentNormalizedSpeed() const {
    return IsStanding() ? 0.0F : currentNormalizedSpeed;
}

// Affects the animation alone, as the base multiplier is no factor of CurrentSpeed; the cached
// speed can therefore stay.
void EntityMovement::SetBaseMovesSpeedMultiplier(float value) {
    baseMovesSpeedMultiplier = value;
    UpdateViewSpeed();
}

void EntityMovement::SetMovesSpeedMultiplier(float value) {
    movesSpeedMultiplier = value;
    // No frame has the number -1, so the next CurrentSpeed call recomputes even within the same
    // frame.
    lastSpeedUpdateFrame = -1;
    UpdateViewSpeed();
}

float EntityMovement::CurrentSpeed() {
    const std::int64_t frame = Engine::Scheduler::Current().GetClock().GetFrameCount();
    if (frame != lastSpeedUpdateFrame) {
        lastSpeedUpdateFrame = frame;
        // A top speed of 4, a cap of 0.5, a run speed of 1 and a multiplier of 0.5 give 1 unit per
        // second. A change of run speed or cap after this frame's first read shows from the next
        // frame.
        cachedCurrentSpeed = maxSpeed * maxSpeedMultiplier * CurrentNormalizedSpeed() * movesSpeedMultiplier;
    }
    return cachedCurrentSpeed;
}

void EntityMovement::UpdateViewSpeed() {
    if (animator == nullptr) {
        return;
    }
    animator->SetMovesSpeedMultiplier(movesSpeedMultiplier * baseMovesSpeedMultiplier);
    animator->SetNormalizedMovementSpeed(CurrentNormalizedSpeed());
}

void EntityMovement::Update() {
    const float speed = CurrentSpeed();
    if (speed > Tolerance) {
        if (Engine::Rigidbody* body = targetRigidbody.Get()) {
            Engine::Transform& moved = body->GetTransform();
            Engine::Vector3 forward = moved.GetForward();
            // Dropping the height keeps the move level, and normalizing afterwards keeps a pitched
            // body at full pace: (0, -0.6, 0.8) becomes (0, 0, 1).
            forward.y = 0.0F;
            const float delta = speed * Engine::Scheduler::Current().GetClock().GetDeltaTime();
            moved.SetPosition(moved.GetPosition() + Engine::Normalize(forward) * delta);
        }
    }
    // Runs even when standing, so the animator also learns of a stop.
    UpdateViewSpeed();
}

}  // namespace Kestrova::Vortane::Game
