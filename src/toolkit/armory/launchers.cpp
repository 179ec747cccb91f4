/*
 * Supplies the launch position and the two ways of carrying a shot. PerformLaunch starts the
 * launches and then awaits Carry, which moves the projectiles by a tween or by a push on their
 * bodies. Both versions return only after launchesEnded, because PerformLaunch reads each launch's
 * result straight afterwards.
 */
#include "toolkit/armory/launchers.h"

#include <exception>
#include <memory>

#include "engine/async/waits.h"
#include "engine/tween/tween.h"

namespace Kestrova::Vortane::Toolkit {

using Engine::Ref;
using Engine::Task;
using Engine::Vector3;

ProjectilesSpawner& ProjectileLauncher::GetSpawner() const {
    if (projectilesSpawner.IsEmpty()) {
        throw Engine::Error(
            Engine::Format("The launcher on '{0}' has no spawner: its weapon gives it one when the weapon is created.",
                           GetScenePath(GetObject())));
    }
    return *projectilesSpawner;
}

const Engine::Transform& AnchoredLauncher::GetAnchorTransform() const {
    if (!launchAnchor) {
        throw Engine::Error(Engine::Format(
            "The launcher on '{0}' has no launchAnchor: set the transform that its projectiles start from.",
            GetScenePath(GetObject())));
    }
    return *launchAnchor;
}

Vector3 AnchoredLauncher::GetLaunchPosition() const {
    return GetAnchorTransform().GetPosition();
}

Vector3 AnchoredLauncher::GetWorldDirectionTowards(Vector3 pointPosition) const {
    // The length does not matter to a launch, since PerformLaunch normalises the direction.
    return pointPosition - GetLaunchPosition();
}

Vector3 AnchoredLauncher::ConvertToWorldDirection(Vector3 localDirection) const {
    return GetAnchorTransform().TransformDirection(localDirection);
}

Task<> DirectProjectileLauncher::Carry(std::vector<Ref<NonTypedProjectile>> projectiles, Vector3 anchorPosition,
                                       Vector3 direction, std::function<void()> stopLaunches, Task<> launchesEnded) {
    // The direction has length 1 or 0, so from (0, 0, 0) along (0, 0, 1) with a distance of 5 the
    // flight ends at (0, 0, 5); a zero direction leaves the projectiles in place.
    const Vector3 end = anchorPosition + direction * movementDistance;
    auto previous = std::make_shared<Vector3>(anchorPosition);
    // Killing the tween runs stopLaunches, which is what lets the wait below finish when no
    // projectile has stopped by itself.
    const Engine::Tween flight =
        Engine::Tween::Value(0.0F, 1.0F, movementDuration,
                             [projectiles, previous, anchorPosition, end](float progress) {
                                 const Vector3 position = anchorPosition + (end - anchorPosition) * progress;
                                 // Projectiles move by the step since the last update, not to a
                                 // position, so those spawned apart keep their spacing. Over 5
                                 // metres, going from progress 0.4 to 0.5 moves each by 0.5.
                                 const Vector3 offset = position - *previous;
                                 if (offset == Vector3(0.0F)) {
                                     return;
                                 }
                                 *previous = position;
                                 for (const Ref<NonTypedProjectile>& projectile : projectiles) {
                                     // A projectile may be destroyed in mid-flight, so each is
                                     // checked at every step.
                                     if (projectile && projectile->IsLaunched()) {
                                         projectile->GetTransform().Translate(offset, Engine::Space::World);
                                     }
                                 }
                             })
            .SetEase(movementEase)
            .SetUpdate(Engine::UpdateMode::Physics)
            .SetTarget(*this)
            .OnKill(std::move(stopLaunches));
    // A launch that failed ends the flight too, so that nothing carries on a projectile that has been disposed of.
    std::exception_ptr failure;
    try {
        co_await launchesEnded;
    } catch (...) {
        // The failure is held back so that the tween is killed on this path as well, and is
        // rethrown afterwards.
        failure = std::current_exception();
    }
    // Launches that have all ended early cut the flight short here.
    flight.Kill();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Task<> RigidProjectileLauncher::Carry(std::vector<Ref<NonTypedProjectile>> projectiles, Vector3 /*anchorPosition*/,
                                      Vector3 direction, std::function<void()> stopLaunches, Task<> launchesEnded) {
    for (const Ref<NonTypedProjectile>& projectile : projectiles) {
        auto* body = projectile->GetComponent<Engine::Rigidbody>();
        if (body == nullptr) {
            throw Engine::Error(Engine::Format(
                "The projectile '{0}' has no Rigidbody, so the launcher on '{1}' cannot throw it: give it one.",
                GetScenePath(projectile->GetObject()), GetScenePath(GetObject())));
        }
        // A kinematic body does not respond to forces, so this has to come before the push.
        body->SetKinematic(false);
        body->AddForce(direction * force, forceMode);
    }
    // The full delay is waited out even if every launch ends sooner: with a delay of 1 and a stop
    // after 0.2 seconds, the hits still come after 1 second. A failed launch likewise surfaces
    // only at the last await.
    co_await Engine::Seconds(delay);
    stopLaunches();
    co_await launchesEnded;
}

}  // namespace Kestrova::Vortane::Toolkit
