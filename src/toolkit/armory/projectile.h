#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/task.h"
#include "engine/scene/transform.h"
#include "toolkit/armory/armory_errors.h"
#include "toolkit/locators/locator_result.h"

namespace Kestrova::Vortane::Toolkit {

class NonTypedProjectile;

/// Hears a hit that a projectile registered.
template <class T>
using ProjectileHitProcessor = std::function<void(Engine::Ref<NonTypedProjectile>, const LocatorResult<T>&)>;

/// Hears where a projectile stopped, or nothing when its launch ended without a stop, and gives the projectile to
/// hand on (to a utilizer, say).
template <class T>
using ProjectileStopProcessor = std::function<Engine::Task<Engine::Ref<NonTypedProjectile>>(
    Engine::Ref<NonTypedProjectile>, std::optional<LocatorResult<T>>)>;

/// What a projectile tells its listeners: each registered hit, and the stop it registered.
template <class TTarget, class TStop>
class IProjectileHitsNotifier {
public:
    virtual ~IProjectileHitsNotifier() = default;

    virtual Engine::Event<Engine::Ref<NonTypedProjectile>, const LocatorResult<TTarget>&>& OnHit() = 0;
    virtual Engine::Event<Engine::Ref<NonTypedProjectile>, const LocatorResult<TStop>&>& OnStop() = 0;
};

/// What a launcher tells: the world position and the direction (unit or zero) of every shot.
class IProjectilesLaunchingNotifier {
public:
    virtual ~IProjectilesLaunchingNotifier() = default;

    virtual Engine::Event<Engine::Vector3, Engine::Vector3>& OnLaunched() = 0;
};

/// A part of a weapon that launches from an anchor the character gives it (its hands, say).
class IAnchorDemanding {
public:
    virtual ~IAnchorDemanding() = default;

    virtual Engine::Ref<Engine::Transform> GetAnchor() const = 0;
    virtual void SetAnchor(Engine::Ref<Engine::Transform> anchorTransform) = 0;
};

/// A projectile seen without its kinds of target and stop.
class NonTypedProjectile : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<NonTypedProjectile>& type) { (void)type; }

    /// True from its first launch on, also after the launch has ended: a projectile serves one launch.
    virtual bool IsLaunched() const = 0;

    /// Throws InvalidCastError when it is not a T.
    template <class T>
    T& CastTo() {
        if (T* cast = dynamic_cast<T*>(this)) {
            return *cast;
        }
        throw InvalidCastError(Engine::Format("Couldn't cast projectile to requested type {0}", Engine::TypeName<T>()));
    }
};

/// A projectile that finds targets of type TTarget and is stopped by things of type TStop. It is launched once with
/// a hit processor and a stop processor, registers each distinct hit and at most one stop, and ends its launch with
/// the list of its hits.
template <class TTarget, class TStop>
class Projectile : public NonTypedProjectile, public IProjectileHitsNotifier<TTarget, TStop> {
public:
    static void Describe(Engine::TypeBuilder<Projectile>& type) { type.template Base<NonTypedProjectile>(); }

    using HitEvent = Engine::Event<Engine::Ref<NonTypedProjectile>, const LocatorResult<TTarget>&>;
    using StopEvent = Engine::Event<Engine::Ref<NonTypedProjectile>, const LocatorResult<TStop>&>;

    HitEvent& OnHit() override { return hitEvent; }
    StopEvent& OnStop() override { return stopEvent; }

    /// Either processor may be empty. The task ends with the launch, giving the hits in registration order.
    virtual Engine::Task<LocatorResults<TTarget>> StartLaunch(ProjectileHitProcessor<TTarget> onHit,
                                                              ProjectileStopProcessor<TStop> onStop) = 0;
    /// Ends the launch without a stop; gives the launch's task.
    virtual Engine::Task<LocatorResults<TTarget>> StopLaunch() = 0;

protected:
    void NotifyHit(const LocatorResult<TTarget>& hitResult) {
        hitEvent.Raise(Engine::Ref<NonTypedProjectile>(this), hitResult);
    }
    void NotifyStop(const LocatorResult<TStop>& stopResult) {
        stopEvent.Raise(Engine::Ref<NonTypedProjectile>(this), stopResult);
    }

private:
    HitEvent hitEvent;
    StopEvent stopEvent;
};

template <class TTarget, class TStop>
class ProjectileLaunchInfo;

namespace Detail {
template <class TTarget, class TStop>
Engine::FireAndForget CompleteLaunch(std::shared_ptr<ProjectileLaunchInfo<TTarget, TStop>> info,
                                     Engine::Task<> taskToComplete);
}  // namespace Detail

/// The state of one projectile's launch, which decides which hits count: a hit is refused when an earlier one of
/// the same launch came through the same collider or reached the same target. It moves from receiving to stopped
/// (at the first registered stop, or when its completion starts) to finished, and never back. The projectile keeps
/// it after the launch, which is how it knows that it was launched.
template <class TTarget, class TStop>
class ProjectileLaunchInfo final : public std::enable_shared_from_this<ProjectileLaunchInfo<TTarget, TStop>> {
public:
    ProjectileLaunchInfo(Engine::Ref<NonTypedProjectile> projectile, std::function<void()> onFinished,
                         ProjectileHitProcessor<TTarget> onHit, ProjectileStopProcessor<TStop> onStop)
        : bindedProjectile(std::move(projectile)),
          onHitAction(std::move(onHit)),
          onStopAction(std::move(onStop)),
          onFinishedAction(std::move(onFinished)) {}

    /// Hits and stops are taken until the first stop, or until the launch starts to complete.
    bool IsInProgress() const { return receiveResults; }
    bool IsFinished() const { return finishTrigger; }

    /// Appends a new hit and hands it to the hit processor; false, doing nothing, for a repeated one or once stopped.
    bool TryRegisterHit(const LocatorResult<TTarget>& hitResult) {
        if (!receiveResults || !IsUnique(hitResult)) {
            return false;
        }
        collectedHitResults.push_back(hitResult);
        if (onHitAction) {
            onHitAction(bindedProjectile, hitResult);
        }
        return true;
    }

    /// Takes the first stop and hands it to the stop processor, whose task nobody awaits; false after it.
    bool TryRegisterStop(const LocatorResult<TStop>& stopResult) {
        if (!receiveResults) {
            return false;
        }
        receiveResults = false;
        stopRegistered = true;
        if (onStopAction) {
            onStopAction(bindedProjectile, stopResult);
        }
        return true;
    }

    /// Refuses results from now on, and once `taskToComplete` has ended, completes the launch's task with the hits
    /// and runs the finish. Ending a launch twice is harmless.
    void CompleteLaunchWith(Engine::Task<> taskToComplete) {
        receiveResults = false;
        Detail::CompleteLaunch(this->shared_from_this(), std::move(taskToComplete));
    }

    Engine::Task<LocatorResults<TTarget>> AwaitStop() const { return tcs.GetTask(); }

    /// For a projectile that is destroyed before its launch has finished: the launch ends at once with the hits it
    /// has, so that whoever waits for the shot goes on, and nothing is handed to the stop processor, since there is
    /// nothing left to dispose of.
    void Abandon() {
        receiveResults = false;
        finishTrigger = true;
        if (!tcs.IsCompleted()) {
            tcs.SetResult(collectedHitResults);
        }
    }

private:
    friend Engine::FireAndForget Detail::CompleteLaunch<TTarget, TStop>(std::shared_ptr<ProjectileLaunchInfo> info,
                                                                        Engine::Task<> taskToComplete);

    bool IsUnique(const LocatorResult<TTarget>& hitResult) const {
        for (const LocatorResult<TTarget>& registered : collectedHitResults) {
            if (registered.locatedCollider == hitResult.locatedCollider || registered.result == hitResult.result) {
                return false;
            }
        }
        return true;
    }

    /// A launch that stopped has run its stop processor at the stop, so the finish calls it only for a launch that
    /// flew its whole course, with no stop result.
    void Finish() {
        if (finishTrigger) {
            return;
        }
        finishTrigger = true;
        if (!stopRegistered && onStopAction) {
            onStopAction(bindedProjectile, std::nullopt);
        }
        if (onFinishedAction) {
            onFinishedAction();
        }
    }

    Engine::CompletionSource<LocatorResults<TTarget>> tcs;
    Engine::Ref<NonTypedProjectile> bindedProjectile;
    ProjectileHitProcessor<TTarget> onHitAction;
    ProjectileStopProcessor<TStop> onStopAction;
    std::function<void()> onFinishedAction;
    LocatorResults<TTarget> collectedHitResults;
    bool receiveResults = true;
    bool stopRegistered = false;
    bool finishTrigger = false;
};

namespace Detail {

/// Keeps the record alive while it waits, since the projectile that holds it may go meanwhile. A search that
/// failed (its locator lost its anchor, say) fails the launch with its error, and the finish still runs, so that
/// the shot ends and the projectile is disposed of.
template <class TTarget, class TStop>
Engine::FireAndForget CompleteLaunch(std::shared_ptr<ProjectileLaunchInfo<TTarget, TStop>> info,
                                     Engine::Task<> taskToComplete) {
    std::exception_ptr failure;
    try {
        co_await taskToComplete;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        info->tcs.SetException(failure);
    } else if (!info->tcs.IsCompleted()) {
        info->tcs.SetResult(info->collectedHitResults);
    }
    info->Finish();
}

}  // namespace Detail

/// The projectiles of the toolkit: they hit attack receivers and are stopped by whatever a transform stands for.
class AttackReceiver;
using ArmoryProjectile = Projectile<AttackReceiver, Engine::Transform>;

}  // namespace Kestrova::Vortane::Toolkit
