/*
 * Turns the contacts that collision sources report into the hits and the stop of one launch.
 * StartLaunch creates a shared launch record, contacts are then offered to it, and a stopping
 * contact or a call to StopLaunch completes it. The record is never cleared, so it marks the
 * projectile as used for good.
 */
#include "toolkit/armory/collision_projectiles.h"

namespace Kestrova::Vortane::Toolkit {

using Engine::Ref;
using Engine::Task;

void CollisionProjectile::Created() {
    // ProcessHit is virtual, so this one subscription reaches a subclass's override.
    targetCollisionSource->OnEnter.Add(this, &CollisionProjectile::ProcessHit);
}

void CollisionProjectile::Destroyed() {
    if (launchInfo && !launchInfo->IsFinished()) {
        launchInfo->Abandon();
    }
}

Task<LocatorResults<AttackReceiver>> CollisionProjectile::StartLaunch(
    ProjectileHitProcessor<AttackReceiver> onHit, ProjectileStopProcessor<Engine::Transform> onStop) {
    // Neither this method nor StopLaunch is a coroutine, so the error is thrown at the call itself
    // and does not arrive through the task.
    if (IsLaunched()) {
        throw NotAvailableUnitException<CollisionProjectile>(*this,
                                                             "Requested projectile was already launched before.");
    }
    launchInfo = std::make_shared<LaunchInfo>(
        Ref<NonTypedProjectile>(this),
        [self = Ref<CollisionProjectile>(this)] {
            // The record is shared and can outlive the projectile, hence the check before calling
            // back.
            if (self) {
                self->OnLaunchFinished();
            }
        },
        std::move(onHit), std::move(onStop));
    // The record must exist by now, so that an override can already use GetLaunchInfo.
    OnLaunchStarted();
    return launchInfo->AwaitStop();
}

Task<LocatorResults<AttackReceiver>> CollisionProjectile::StopLaunch() {
    if (!IsLaunched()) {
        throw NotAvailableUnitException<CollisionProjectile>(
            *this, "Requested projectile wasn't launch before performing stop.");
    }
    // The record may finish, and whoever holds this projectile let it go, within the call.
    const std::shared_ptr<LaunchInfo> launch = launchInfo;
    launch->CompleteLaunchWith(Engine::CompletedTask());
    return launch->AwaitStop();
}

void CollisionProjectile::CompleteLaunch() {
    // Dereferences the record unchecked: call it only after IsLaunched has been true.
    launchInfo->CompleteLaunchWith(Engine::CompletedTask());
}

void CollisionProjectile::ProcessHit(Ref<Engine::Rigidbody> /*sourceBody*/,
                                     const FilteredCollision<AttackReceiver>& collisionInfo) {
    // The subscription dates from creation, so contacts can arrive before there is a record to
    // take them.
    if (!IsLaunched()) {
        return;
    }
    const Engine::Contact& contact = collisionInfo.collision;
    const LocatorResult<AttackReceiver> hit{collisionInfo.result, contact.otherCollider, contact.point, contact.normal};
    if (launchInfo->TryRegisterHit(hit)) {
        NotifyHit(hit);
    }
}

void HitsCountingCollisionProjectile::ProcessHit(Ref<Engine::Rigidbody> sourceBody,
                                                 const FilteredCollision<AttackReceiver>& collisionInfo) {
    if (!IsLaunched()) {
        return;
    }
    // The hit goes in before the stop is considered, so that the stopping contact is offered as a
    // hit too.
    CollisionProjectile::ProcessHit(sourceBody, collisionInfo);
    ++lastLaunchHits;
    // With hitsToStop at 3, the first two contacts leave here and the third, 3 < 3 being false,
    // goes on to stop. The count rises even when the record refused the hit.
    if (lastLaunchHits < hitsToStop) {
        return;
    }
    const Engine::Contact& contact = collisionInfo.collision;
    const AttackReceiver* receiver = collisionInfo.result.Get();
    const LocatorResult<Engine::Transform> stop{receiver != nullptr ? Ref(receiver->GetTransform()) : nullptr,
                                                contact.otherCollider, contact.point, contact.normal};
    if (GetLaunchInfo().TryRegisterStop(stop)) {
        // Stop listeners hear of the stop before the launch completes.
        NotifyStop(stop);
        CompleteLaunch();
    }
}

void StoppingLayerCollisionProjectile::Created() {
    // Without the base call the projectile would still stop but register no hits.
    CollisionProjectile::Created();
    stopCollisionSource->OnEnter.Add(this, &StoppingLayerCollisionProjectile::ProcessStop);
}

void StoppingLayerCollisionProjectile::ProcessStop(Ref<Engine::Rigidbody> /*sourceBody*/,
                                                   const Engine::Contact& collision) {
    if (!IsLaunched()) {
        return;
    }
    const Engine::Collider* other = collision.otherCollider.Get();
    // The stop names the touched collider's own transform, or null when that collider has gone.
    const LocatorResult<Engine::Transform> stop{other != nullptr ? Ref(other->GetTransform()) : nullptr,
                                                collision.otherCollider, collision.point, collision.normal};
    if (GetLaunchInfo().TryRegisterStop(stop)) {
        NotifyStop(stop);
        CompleteLaunch();
    }
}

}  // namespace Kestrova::Vortane::Toolkit
