/*
 * Runs a launch as a series of paired sphere searches, one pair per physics step, whose callbacks
 * feed hits and stops into a shared launch record. The record decides what counts; events are
 * raised only for results it accepts. A stop, from a search, a non-piercing hit or StopLaunch,
 * closes the record, and the launch's task ends after the latest pair of searches.
 */
#include "toolkit/armory/range_casting_projectile.h"

#include "engine/async/combinators.h"

namespace Kestrova::Vortane::Toolkit {

using Engine::Ref;
using Engine::Task;
using Engine::Transform;

Task<LocatorResults<AttackReceiver>> RangeCastingProjectile::StartLaunch(ProjectileHitProcessor<AttackReceiver> onHit,
                                                                         ProjectileStopProcessor<Transform> onStop) {
    if (IsLaunched()) {
        throw NotAvailableUnitException<RangeCastingProjectile>(*this,
                                                                "Requested projectile was already launched before.");
    }
    // The record is never reset, which is what makes a second launch throw. It gets no finish
    // action.
    launchInfo =
        std::make_shared<LaunchInfo>(Ref<NonTypedProjectile>(this), nullptr, std::move(onHit), std::move(onStop));
    return launchInfo->AwaitStop();
}

Task<LocatorResults<AttackReceiver>> RangeCastingProjectile::StopLaunch() {
    if (!IsLaunched()) {
        throw NotAvailableUnitException<RangeCastingProjectile>(
            *this, "Requested projectile wasn't launch before performing stop.");
    }
    // Keeps the record reachable for the return, since completing the launch may run the stop
    // processor, which can dispose of this projectile.
    const std::shared_ptr<LaunchInfo> launch = launchInfo;
    CompleteLaunch();
    return launch->AwaitStop();
}

void RangeCastingProjectile::Destroyed() {
    // A launch that has stopped but still waits for its searches counts as unfinished too, so its
    // task is ended here.
    if (launchInfo && !launchInfo->IsFinished()) {
        launchInfo->Abandon();
    }
}

void RangeCastingProjectile::PhysicsStep() {
    // No search starts after the stop, so the stored pair stays the one that completion waits for.
    if (!IsLaunched() || !launchInfo->IsInProgress()) {
        return;
    }
    // The searches belong to their locators and may report after this projectile has gone.
    const Ref<RangeCastingProjectile> self(this);
    LocatedCallback<AttackReceiver> onHit = [self](const LocatorResult<AttackReceiver>& hit) {
        if (self) {
            self->ProcessHit(hit);
        }
    };
    LocatedCallback<Transform> onStop = [self](const LocatorResult<Transform>& stop) {
        if (self) {
            self->ProcessStop(stop);
        }
    };
    lastReceiversLocation = useExpanding ? hitLocator->LocateExpanding<AttackReceiver>(std::move(onHit), false)
                                         : hitLocator->LocateDelayed<AttackReceiver>(std::move(onHit), false);
    lastStopsLocation = useExpanding ? stopLocator->LocateExpanding<Transform>(std::move(onStop), false)
                                     : stopLocator->LocateDelayed<Transform>(std::move(onStop), false);
}

// The hit is registered before the stop derived from it, because a stop closes the record. With
// receivers A, B, A reported in turn, a piercing projectile collects A and B, a non-piercing one
// just A.
void RangeCastingProjectile::ProcessHit(const LocatorResult<AttackReceiver>& hit) {
    if (!launchInfo->TryRegisterHit(hit)) {
        return;
    }
    NotifyHit(hit);
    if (!isPiercing) {
        // Without a receiver the stop carries an empty transform but keeps the hit's collider,
        // position and normal.
        const AttackReceiver* receiver = hit.result.Get();
        ProcessStop({receiver != nullptr ? Ref(receiver->GetTransform()) : nullptr, hit.locatedCollider, hit.position,
                     hit.normal});
    }
}

void RangeCastingProjectile::ProcessStop(const LocatorResult<Transform>& stop) {
    if (launchInfo->TryRegisterStop(stop)) {
        NotifyStop(stop);
        CompleteLaunch();
    }
}

void RangeCastingProjectile::CompleteLaunch() {
    // Both tasks are still invalid when StopLaunch comes before the first physics step; the launch
    // then completes with an empty list of hits.
    Task<> searches = lastReceiversLocation.IsValid() && lastStopsLocation.IsValid()
                          ? Engine::WhenAll(lastReceiversLocation, lastStopsLocation)
                          : Engine::CompletedTask();
    launchInfo->CompleteLaunchWith(std::move(searches));
}

}  // namespace Kestrova::Vortane::Toolkit
