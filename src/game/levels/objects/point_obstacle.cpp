/*
 * Breaks an obstacle apart in stages as attacks lower its health, and completes a point's
 * challenge once its obstacles are broken. Damage goes to the damage handler; an initial attack
 * then compares the remaining health with each stage. Both the handler's death event and the
 * breaking of the last stage lead to CompleteFracturing, which sets Status, raises
 * OnCompleteFracturing and schedules the removal of the fragments. The controller hears that event
 * once Subscribe has run and rechecks its whole list each time. Attacks are ignored until Enable,
 * which StartChallenge calls.
 */
#include "game/levels/objects/point_obstacle.h"

#include <algorithm>
#include <limits>

#include "engine/async/waits.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/common/damage_handler.h"

namespace Kestrova::Vortane::Game {

void PointObstacle::Describe(Engine::TypeBuilder<PointObstacle>& type) {
    type.Field("damageHandler", &PointObstacle::damageHandler)
        .Field("stages", &PointObstacle::stages)
        .Field("autoDestroyDelay", &PointObstacle::autoDestroyDelay)
        .Field("Status", &PointObstacle::Status);
}

void PointObstacle::Start() {
    // Death by any route, damage ticks included, completes the obstacle through this event, even
    // while some stages are still whole.
    if (DamageHandler* handler = damageHandler.Get()) {
        handler->OnDeath.Add(this, &PointObstacle::CompleteFracturing);
    }
}

void PointObstacle::Destroyed() {
    if (DamageHandler* handler = damageHandler.Get()) {
        handler->OnDeath.Remove(this, &PointObstacle::CompleteFracturing);
    }
}

void PointObstacle::SetActiveTarget(bool value) {
    // Listeners hear changes only; setting the same value twice raises nothing.
    if (value == isActiveTarget) {
        return;
    }
    isActiveTarget = value;
    availabilityChanged.Raise(value);
}

// Averages the positions of the surviving fragments and returns the one closest to that average.
// With fragments at x = 0, 1 and 5 the average is 2, so the one at 1 is chosen. The obstacle's own
// transform stands in when no stage is whole, or when the chosen stage has no fragments left.
Engine::Transform& PointObstacle::GetViewTarget() {
    // Searched from the back, so the order of the list decides which stage is viewed, not
    // maxHealth.
    const auto whole = std::ranges::find_if(stages.rbegin(), stages.rend(),
                                            [](const ObstacleSplittingsStages& stage) { return !stage.wasBroken; });
    if (whole == stages.rend() || whole->fragments.empty()) {
        return GetTransform();
    }
    Engine::Vector3 centroid{0.0F};
    int counted = 0;
    for (const Engine::Ref<Engine::Transform>& fragment : whole->fragments) {
        if (const Engine::Transform* alive = fragment.Get()) {
            centroid += alive->GetPosition();
            ++counted;
        }
    }
    // Checked before the division below, and it also means the second loop has a fragment to find.
    if (counted == 0) {
        return GetTransform();
    }
    centroid /= static_cast<float>(counted);
    Engine::Transform* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Engine::Ref<Engine::Transform>& fragment : whole->fragments) {
        Engine::Transform* alive = fragment.Get();
        if (alive == nullptr) {
            continue;
        }
        // Strictly nearer, so that the first of equals wins.
        const float distance = glm::distance(alive->GetPosition(), centroid);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = alive;
        }
    }
    return *nearest;
}

void PointObstacle::InitialAffectWith(const Toolkit::InitialAttack& attack) {
    if (!isEnabled) {
        return;
    }
    DamageHandler* handler = damageHandler.Get();
    if (handler == nullptr) {
        return;
    }
    // Damage comes first, because the stages are compared with the health that remains. If the
    // handler raises OnDeath during this call, CompleteFracturing has already run by the time the
    // loop starts.
    handler->HandleDamage(attack.damage);
    const int health = handler->CurrentHealth();
    bool brokeAny = false;
    for (ObstacleSplittingsStages& stage : stages) {
        // One hit can break several stages: with maxHealth 100, 60 and 30 and 50 health left, the
        // first two break. A stage whose maxHealth equals the health stays whole.
        if (!stage.wasBroken && stage.maxHealth > health) {
            BreakStage(stage, attack.point);
            brokeAny = true;
        }
    }
    // Without brokeAny an empty stage list would pass all_of and complete on the first hit; an
    // obstacle with no stages completes through OnDeath instead.
    if (brokeAny && std::ranges::all_of(stages, &ObstacleSplittingsStages::wasBroken)) {
        CompleteFracturing();
    }
}

// Stages passed by this damage stay whole until the next initial attack, which compares the
// current health and so catches up on them.
void PointObstacle::SingleAffectWith(Toolkit::AttackTick tick) {
    if (!isEnabled) {
        return;
    }
    if (DamageHandler* handler = damageHandler.Get()) {
        handler->HandleDamage(tick.damage);
    }
}

void PointObstacle::AffectWith(Toolkit::AttackTick tick, Toolkit::IAffectResolver& /*resolver*/) {
    SingleAffectWith(tick);
}

void PointObstacle::BreakStage(ObstacleSplittingsStages& stage, Engine::Vector3 point) {
    stage.wasBroken = true;
    // Pushes the bodies in fragmentRbs, while viewing and removal go through fragments: a piece
    // has to be in both lists to be blown out and later destroyed.
    for (const Engine::Ref<Engine::Rigidbody>& body : stage.fragmentRbs) {
        Engine::Rigidbody* alive = body.Get();
        if (alive == nullptr) {
            continue;
        }
        // Released first, since forces do not move a kinematic body; the velocities are then
        // zeroed so that the explosion alone sets the motion.
        alive->SetKinematic(false);
        alive->SetVelocity(Engine::Vector3{0.0F});
        alive->SetAngularVelocity(Engine::Vector3{0.0F});
        alive->AddExplosionForce(stage.force, point, stage.explosionRadius, 1.0F, Engine::ForceMode::Acceleration);
    }
}

void PointObstacle::CompleteFracturing() {
    // The death event and the last stage can both arrive here for one hit; the first call wins.
    if (Status == ObstacleStatus::Broken) {
        return;
    }
    // Set before the event is raised, because the controller's handler reads Status to decide
    // whether the challenge is complete.
    Status = ObstacleStatus::Broken;
    OnCompleteFracturing.Raise();
    DestroyFragmentsLater();
}

Engine::FireAndForget PointObstacle::DestroyFragmentsLater() {
    // The fragments are taken now: the obstacle may be gone by the time they are removed.
    std::vector<Engine::Ref<Engine::Object>> pieces;
    // Takes the fragments of every stage, broken or not, so a death that left stages whole still
    // clears them.
    for (const ObstacleSplittingsStages& stage : stages) {
        for (const Engine::Ref<Engine::Transform>& fragment : stage.fragments) {
            if (Engine::Transform* alive = fragment.Get()) {
                pieces.emplace_back(&alive->GetObject());
            }
        }
    }
    // No member may be touched after this wait; the loop below uses only the local list, whose
    // references read as null for pieces already gone.
    co_await Engine::Seconds(autoDestroyDelay);
    for (const Engine::Ref<Engine::Object>& piece : pieces) {
        if (Engine::Object* alive = piece.Get()) {
            Engine::Destroy(*alive);
        }
    }
}

void FracturingObstacleController::Describe(Engine::TypeBuilder<FracturingObstacleController>& type) {
    type.Field("specification", &FracturingObstacleController::specification)
        .Field("significance", &FracturingObstacleController::significance)
        .Field("cameraTargetPriority", &FracturingObstacleController::cameraTargetPriority)
        .Field("priority", &FracturingObstacleController::priority)
        .Field("obstacles", &FracturingObstacleController::obstacles);
}

FracturingObstacleController::FracturingObstacleController() {
    specification = ChallengeSpecification::Obstacle;
    significance = ChallengeSignificance::Blocker;
    cameraTargetPriority = CameraTargetPriority::VeryLow;
    priority = ChallengePriority::VeryLow;
}

bool FracturingObstacleController::IsCompleted() const {
    return std::ranges::all_of(obstacles, [](const Engine::Ref<PointObstacle>& obstacle) {
        const PointObstacle* alive = obstacle.Get();
        // A destroyed obstacle counts as broken, so losing one cannot hold up the challenge.
        return alive == nullptr || alive->Status == ObstacleStatus::Broken;
    });
}

std::vector<Engine::Ref<ICameraTarget>> FracturingObstacleController::CameraViewTargets() const {
    std::vector<Engine::Ref<ICameraTarget>> targets;
    for (const Engine::Ref<PointObstacle>& obstacle : obstacles) {
        if (PointObstacle* alive = obstacle.Get(); alive != nullptr && alive->Status != ObstacleStatus::Broken) {
            targets.emplace_back(alive);
        }
    }
    return targets;
}

void FracturingObstacleController::UpdateChallengeTargetList() {
    // Cleared first, so that running again does not list an obstacle twice.
    obstacles.clear();
    for (PointObstacle* obstacle : GetObject().GetComponentsInChildren<PointObstacle>()) {
        obstacles.emplace_back(obstacle);
    }
}

void FracturingObstacleController::StartChallenge() {
    if (IsCompleted()) {
        Complete();
        return;
    }
    for (const Engine::Ref<PointObstacle>& obstacle : obstacles) {
        if (PointObstacle* alive = obstacle.Get()) {
            alive->Enable();
        }
    }
}

// Switches the objects off but leaves Status alone, so IsCompleted gives the same answer
// afterwards.
void FracturingObstacleController::DisableAllChallengeObjects() {
    for (const Engine::Ref<PointObstacle>& obstacle : obstacles) {
        if (PointObstacle* alive = obstacle.Get()) {
            alive->GetObject().SetActive(false);
        }
    }
}

void FracturingObstacleController::Subscribe() {
    for (const Engine::Ref<PointObstacle>& obstacle : obstacles) {
        if (PointObstacle* alive = obstacle.Get()) {
            alive->OnCompleteFracturing.Add(this, &FracturingObstacleController::CheckIfCompleted);
        }
    }
}

// Walks the list as it is now, so obstacles must hold the same entries as when Subscribe ran for
// every handler to be removed.
void FracturingObstacleController::Unsubscribe() {
    for (const Engine::Ref<PointObstacle>& obstacle : obstacles) {
        if (PointObstacle* alive = obstacle.Get()) {
            alive->OnCompleteFracturing.Remove(this, &FracturingObstacleController::CheckIfCompleted);
        }
    }
}

void FracturingObstacleController::CheckIfCompleted() {
    if (IsCompleted()) {
        Complete();
    }
}

}  // namespace Kestrova::Vortane::Game
