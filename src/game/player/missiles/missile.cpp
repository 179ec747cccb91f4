/*
 * Runs one launch of a flying hit detector, from activation to the list of receivers it hit.
 * Launch makes a shared launch record and hands out its task; each physics step then starts a
 * sphere search whose hits are added to that record, and a hit or a stopping collider leads to
 * Stop, which completes the task. Searches and stops are coroutines that can overlap, so each
 * holds its own reference to the record and checks after waiting whether the launch has ended.
 */
#include "game/player/missiles/missile.h"

#include <algorithm>

#include "engine/async/combinators.h"
#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Game {

Engine::Ref<Toolkit::AttackReceiver> FindReceiver(const Engine::Object& located) {
    return Engine::Ref<Toolkit::AttackReceiver>(located.GetComponentInParent<Toolkit::AttackReceiver>());
}

// Compares the component itself, so two colliders under one receiver count as the same hit.
bool HoldsReceiver(const ReceiverResults& results, const Toolkit::AttackReceiver& receiver) {
    return std::ranges::any_of(results,
                               [&receiver](const ReceiverResult& held) { return held.result.Get() == &receiver; });
}

Engine::CompletionSource<ReceiverResults> MissileLaunchInfo::StartLaunch(HitAction hitAction, StopAction stopAction) {
    CompletionSource = {};
    OnHitAction = std::move(hitAction);
    OnStopAction = std::move(stopAction);
    return CompletionSource;
}

void MissileLaunchInfo::RegisterUpdateWith(Engine::Task<LocatorResults<Engine::Transform>> updateTask) {
    LastUpdateTask = std::move(updateTask);
}

ReceiverResults MissileLaunchInfo::CompleteLaunch() {
    CompletionSource.SetResult(ShootDownResults);
    return ShootDownResults;
}

Engine::Task<ReceiverResults> Missile::Launch(HitAction onHit, StopAction onStop) {
    if (currentLaunchInfo) {
        throw Engine::Error("Couldn't launch missile that is already launched.");
    }
    if (!locator) {
        throw Engine::Error(Engine::Format(
            "The missile '{0}' has no locator: set the sphere locator that searches about it as it flies.",
            GetObject().GetName()));
    }
    currentLaunchInfo = std::make_shared<MissileLaunchInfo>();
    GetObject().SetActive(true);
    return currentLaunchInfo->StartLaunch(std::move(onHit), std::move(onStop)).GetTask();
}

void Missile::PhysicsStep() {
    TryUpdateMovement();
}

Engine::FireAndForget Missile::TryUpdateMovement() {
    const std::shared_ptr<MissileLaunchInfo> launch = currentLaunchInfo;
    if (!launch) {
        co_return;
    }
    // The empty callback leaves all handling to the loop below, which works through the finished
    // list.
    Engine::Task<LocatorResults<Engine::Transform>> search = locator->LocateAllWithinSphere<Engine::Transform>({});
    launch->RegisterUpdateWith(search);
    const LocatorResults<Engine::Transform> results = co_await search;
    // The launch may have ended while the search ran. Its hit list has then been handed over, so
    // late results are dropped.
    if (launch->CompletionSource.IsCompleted()) {
        co_return;
    }
    for (const TransformResult& located : results) {
        if (!located.result || !located.locatedCollider) {
            continue;
        }
        const Engine::Ref<Toolkit::AttackReceiver> receiver = FindReceiver(located.result->GetObject());
        // A receiver already in the list falls through to the layer test below, so even a piercing
        // missile stops when its collider is found again and lies in stoppingLayers.
        if (receiver && !HoldsReceiver(launch->ShootDownResults, *receiver)) {
            const ReceiverResult hit{receiver, located.locatedCollider, located.position, located.normal};
            launch->ShootDownResults.push_back(hit);
            SpawnHitFx(hit.position, hit.normal);
            if (launch->OnHitAction) {
                launch->OnHitAction(hit);
            }
            // With new receivers A and B in one list, a missile that does not pierce reports A and
            // asks for the stop; B is still reported as a hit, but IsStopped holds back a second
            // stop.
            if (!isPiercing && !launch->IsStopped) {
                if (launch->OnStopAction) {
                    launch->OnStopAction(located);
                }
                RequestStop();
            }
            continue;
        }
        if (launch->IsStopped) {
            continue;
        }
        if (stoppingLayers.Contains(located.locatedCollider->GetObject().GetLayer())) {
            SpawnHitFx(located.position, located.normal);
            if (launch->OnStopAction) {
                launch->OnStopAction(located);
            }
            RequestStop();
            // Unlike a receiver hit, this ends the loop: later entries of this list, receivers
            // included, are not reported.
            break;
        }
    }
}

void Missile::RequestStop() {
    if (currentLaunchInfo) {
        currentLaunchInfo->IsStopped = true;
    }
    Stop();
}

Engine::Task<ReceiverResults> Missile::Stop() {
    const std::shared_ptr<MissileLaunchInfo> launch = currentLaunchInfo;
    if (!launch) {
        throw Engine::Error("Couldn't stop missile that was not launched.");
    }
    launch->IsStopped = true;
    // The results are discarded here because TryUpdateMovement, waiting on the same search, adds
    // the hits itself.
    if (const Engine::Task<LocatorResults<Engine::Transform>> latest = launch->LastUpdateTask; latest.IsValid()) {
        co_await Engine::Discard(latest);
    }
    co_await Engine::Seconds(0.0);
    // Two stops can wait on one launch, such as one from a hit and one from the end of the flight.
    // The first to get here resets currentLaunchInfo, so the second fails instead of completing
    // the launch twice.
    if (currentLaunchInfo != launch) {
        throw Engine::Error("Couldn't stop missile that was not launched.");
    }
    ReceiverResults hits = launch->CompleteLaunch();
    currentLaunchInfo.reset();
    GetObject().SetActive(false);
    co_return hits;
}

void Missile::SpawnHitFx(Engine::Vector3 position, Engine::Vector3 normal) const {
    SpawnPooledEffect(hitFx, position, normal);
}

}  // namespace Kestrova::Vortane::Game
