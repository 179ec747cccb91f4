/*
 * Holds what an enemy does while it sleeps, idles, seeks, hovers and lies dead. The states reach
 * movement, animator and target through the shared character view and check it for null, since
 * parts of it may be absent. SeekingState chooses an attack in Enter and steers by it in Update,
 * while FlyingAroundState runs a routine that Exit has to stop. Both clear the completed flag on
 * entry and set it on arrival, when time is up, or on exit.
 */
#include "game/enemies/character/behaviour_states.h"

#include <algorithm>
#include <cmath>

#include "engine/async/scheduler.h"
#include "engine/async/waits.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "game/enemies/character/baked_mesh_lod.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/entity_attack_selector.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {
namespace {

float FrameTime() {
    return Engine::Scheduler::Current().GetClock().GetDeltaTime();
}

/// Degrees about the vertical from one direction to another, both seen from above; positive turns +z toward +x.
float SignedYaw(Engine::Vector3 from, Engine::Vector3 to) {
    // Height is dropped before normalising; otherwise a steep direction would leave a shortened
    // horizontal part.
    from.y = 0.0F;
    to.y = 0.0F;
    from = Engine::Normalize(from);
    to = Engine::Normalize(to);
    // From +z (0, 0, 1) to +x (1, 0, 0) the sine is 1 * 1 - 0 * 0 = 1 and the cosine 0, which
    // gives +90 degrees. Using atan2 on both keeps the sign and covers the full range from -180 to
    // 180.
    const float sine = from.z * to.x - from.x * to.z;
    const float cosine = glm::dot(from, to);
    return glm::degrees(std::atan2(sine, cosine));
}

void SlowDown(const EnemyCharacterView* view) {
    if (EntityMovement* movement = view != nullptr ? view->GetMovement() : nullptr) {
        (void)movement->ChangeMovementSpeedTo(0.0F);
    }
}

Engine::Animator* EngineAnimator(const EnemyCharacterView& view) {
    const StandardEnemyAnimator* animator = view.GetAnimator();
    return animator != nullptr ? animator->GetAnimatorComponent() : nullptr;
}

}  // namespace

Engine::Task<> InitialState::Enter() {
    SlowDown(CharacterView());
    co_await Engine::Seconds(0.0F);
    // The view is fetched after the wait, because it may have gone in the meantime.
    EnemyCharacterView* view = CharacterView();
    if (view == nullptr) {
        co_return;
    }
    for (BakedMeshLod* lod : view->GetObject().GetComponentsInChildren<BakedMeshLod>(true)) {
        lod->BakeAndReplace();
    }
    // The baked copies are static, so the animator can rest until Exit enables it again.
    if (Engine::Animator* animator = EngineAnimator(*view)) {
        animator->SetEnabled(false);
    }
}

Engine::Task<> InitialState::Exit() {
    if (EnemyCharacterView* view = CharacterView()) {
        for (BakedMeshLod* lod : view->GetObject().GetComponentsInChildren<BakedMeshLod>(true)) {
            lod->Unbake();
        }
        if (Engine::Animator* animator = EngineAnimator(*view)) {
            animator->SetEnabled(true);
        }
    }
    return Engine::CompletedTask();
}

Engine::Task<> IdleState::Enter() {
    SlowDown(CharacterView());
    return Engine::CompletedTask();
}

void SeekingState::Describe(Engine::TypeBuilder<SeekingState>& type) {
    type.Base<StandardEnemyState>()
        .Field("attackDistanceTolerance", &SeekingState::attackDistanceTolerance)
        .Field("attackSelector", &SeekingState::attackSelector)
        .Field("rotationSpeed", &SeekingState::rotationSpeed);
}

Engine::Task<> SeekingState::Enter() {
    SetCompleted(false);
    // The choice is made on each entry, before Update asks the same selector for the attack point.
    if (EntityAttackSelector* selector = attackSelector.Get()) {
        selector->SelectNewAttackSetup();
    }
    if (EnemyCharacterView* view = CharacterView()) {
        if (EntityMovement* movement = view->GetMovement()) {
            (void)movement->ChangeMovementSpeedTo(1.0F);
        }
    }
    return Engine::CompletedTask();
}

Engine::Task<> SeekingState::Exit() {
    SetCompleted(true);
    return Engine::CompletedTask();
}

// Turns the body toward the attack point by a limited angle each frame and leaves its position
// alone. Once the point is reached, the completed flag stops the steering until the next Enter
// clears it.
void SeekingState::Update() {
    EnemyCharacterView* view = CharacterView();
    EntityAttackSelector* selector = attackSelector.Get();
    // The target goes when the player dies; the enemy then runs on where it faces and arrives nowhere.
    if (IsCompleted() || view == nullptr || selector == nullptr || view->GetTargetViewTransform() == nullptr) {
        return;
    }
    Engine::Transform& body = view->GetTransform();
    const Engine::Vector3 position = body.GetPosition();
    const Engine::Vector3 attackPoint = selector->GetAttackPointFor(position);
    const Engine::Vector3 toPoint = attackPoint - position;
    // Squared lengths are compared, which needs no root: a tolerance of 2 is met below a squared
    // distance of 4. Height counts here, although the turn below ignores it.
    if (glm::dot(toPoint, toPoint) < attackDistanceTolerance * attackDistanceTolerance) {
        SetCompleted(true);
        return;
    }
    const EntityMovement* movement = view->GetMovement();
    // The turn scales with the present speed, so a standing enemy does not turn. At 180 degrees a
    // second, a frame of 0.02 s and half speed, the limit is 1.8 degrees. It must not be negative,
    // since std::clamp needs its lower bound to be no greater than the upper.
    const float limit = rotationSpeed * FrameTime() * (movement != nullptr ? movement->CurrentNormalizedSpeed() : 0.0F);
    const float angle = std::clamp(SignedYaw(body.GetForward(), toPoint), -limit, limit);
    // Multiplying on the right turns the body about its own up axis.
    body.SetRotation(body.GetRotation() * Engine::AngleAxis(angle, Engine::Vector3Up()));
}

void FlyingAroundState::Describe(Engine::TypeBuilder<FlyingAroundState>& type) {
    type.Base<StandardEnemyState>()
        .Field("flyingDuration", &FlyingAroundState::flyingDuration)
        .Field("flyingDurationRandom", &FlyingAroundState::flyingDurationRandom)
        .Field("moveHalfExtents", &FlyingAroundState::moveHalfExtents)
        .Field("moveSpeed", &FlyingAroundState::moveSpeed);
}

Engine::Task<> FlyingAroundState::Enter() {
    if (EnemyCharacterView* view = CharacterView()) {
        // Stored before Fly starts, because PickTarget uses it as the centre of the hover box.
        initialPosition = view->GetTransform().GetPosition();
    }
    SetCompleted(false);
    flight = Fly();
    return Engine::CompletedTask();
}

Engine::Task<> FlyingAroundState::Exit() {
    SetCompleted(true);
    // Without the stop, the routine would go on moving the body in the next state.
    flight.Stop();
    return Engine::CompletedTask();
}

Engine::Vector3 FlyingAroundState::PickTarget() const {
    Engine::Random& random = Toolkit::ViewRandom();
    // Targets are spread around the entry position and not the present one, so the hover does not
    // drift away. With x at 10 and a half extent of 3, targets lie between 7 and 13.
    return initialPosition + Engine::Vector3(random.Range(-moveHalfExtents.x, moveHalfExtents.x),
                                             random.Range(-moveHalfExtents.y, moveHalfExtents.y),
                                             random.Range(-moveHalfExtents.z, moveHalfExtents.z));
}

Engine::Routine FlyingAroundState::Fly() {
    Engine::Random& random = Toolkit::ViewRandom();
    // The random part is a fraction of the duration: 4 seconds with 0.25 gives between 3 and 5
    // seconds.
    float timeLeft = flyingDuration * random.Range(1.0F - flyingDurationRandom, 1.0F + flyingDurationRandom);
    Engine::Vector3 target = PickTarget();
    while (true) {
        // No time at all ends the hover before it moves.
        if (timeLeft <= 0.0F) {
            SetCompleted(true);
            co_return;
        }
        // The wait stands ahead of every path back to the loop's start, so even a pass without a
        // view takes a frame and uses up time.
        co_await Engine::NextFrame();
        const float step = FrameTime();
        timeLeft -= step;
        EnemyCharacterView* view = CharacterView();
        if (view == nullptr) {
            continue;
        }
        Engine::Transform& body = view->GetTransform();
        const Engine::Vector3 direction = Engine::Normalize(target - body.GetPosition());
        const Toolkit::Ragdoll* ragdoll = view->GetRagdoll();
        Engine::Rigidbody* root = ragdoll != nullptr ? ragdoll->GetRootRigidbody() : nullptr;
        Engine::Transform& moved = root != nullptr ? root->GetTransform() : body;
        moved.SetPosition(moved.GetPosition() + direction * moveSpeed * step);
        // With the player dead there is nothing to face; it keeps hovering as it looks.
        if (const Engine::Transform* looked = view->GetTargetViewTransform()) {
            body.SetRotation(Engine::LookRotation(looked->GetPosition() - body.GetPosition()));
        }
        const Engine::Vector3 left = target - body.GetPosition();
        // The bound is a squared distance, so a new target is picked within about 0.45 units of
        // the old one.
        if (glm::dot(left, left) <= 0.2F) {
            target = PickTarget();
        }
    }
}

Engine::Task<> DeadState::Enter() {
    if (EnemyCharacterView* view = CharacterView()) {
        // Death sets the speed multiplier to zero, where the other states set the movement speed
        // itself.
        if (EntityMovement* movement = view->GetMovement()) {
            (void)movement->ChangeMovesSpeedMultiplierTo(0.0F);
        }
    }
    return Engine::CompletedTask();
}

}  // namespace Kestrova::Vortane::Game
