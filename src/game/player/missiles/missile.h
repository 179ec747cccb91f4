#pragma once

#include <functional>
#include <memory>

#include "engine/assets/template.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/task.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/player/effects/despawn_particles.h"
#include "game/player/missiles/sphere_locator.h"
#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Vortane::Game {

/// A damage receiver that a missile or an area effect reached.
using ReceiverResult = LocatorResult<Toolkit::AttackReceiver>;
using ReceiverResults = LocatorResults<Toolkit::AttackReceiver>;
/// Where a missile or an area effect stopped.
using TransformResult = LocatorResult<Engine::Transform>;
using TransformResults = LocatorResults<Engine::Transform>;

/// Hears each new receiver; may be empty.
using HitAction = std::function<void(const ReceiverResult&)>;
/// Hears the stop, at most once; may be empty.
using StopAction = std::function<void(const TransformResult&)>;

/// The nearest damage receiver on the object or up its parents, or none.
Engine::Ref<Toolkit::AttackReceiver> FindReceiver(const Engine::Object& located);
/// Whether the list holds a result of this receiver.
bool HoldsReceiver(const ReceiverResults& results, const Toolkit::AttackReceiver& receiver);

/// One launch of a missile: the caller's callbacks, the receivers hit so far, each once, and the latest search.
struct MissileLaunchInfo {
    Engine::CompletionSource<ReceiverResults> CompletionSource;
    HitAction OnHitAction;
    StopAction OnStopAction;
    /// In hit order, one result per receiver.
    ReceiverResults ShootDownResults;
    Engine::Task<LocatorResults<Engine::Transform>> LastUpdateTask;
    /// Set for good as soon as a stop is asked for.
    bool IsStopped = false;

    Engine::CompletionSource<ReceiverResults> StartLaunch(HitAction hitAction, StopAction stopAction);
    void RegisterUpdateWith(Engine::Task<LocatorResults<Engine::Transform>> updateTask);
    /// Completes the launch with the hit list, once, and gives a copy of it.
    ReceiverResults CompleteLaunch();
};

/// The hit detector that a launcher flies. While launched it searches a sphere about itself in every physics step,
/// reports every damage receiver the sphere reaches once, and stops on the first receiver it hits (unless it pierces)
/// or on the first collider of its stopping layers. It neither moves nor deals damage itself: the launcher moves it
/// and the weapon builds attacks from its callbacks. Between the stop request and the end of the launch it keeps
/// searching, and receivers found then are still reported, without another stop.
class Missile final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Missile>& type) {
        type.Field("locator", &Missile::locator)
            .Field("stoppingLayers", &Missile::stoppingLayers)
            .Field("hitFx", &Missile::hitFx)
            .Field("isPiercing", &Missile::isPiercing);
    }

    /// True while a launch runs.
    bool IsEnabled() const { return currentLaunchInfo != nullptr; }

    /// Activates the missile and starts a launch, which completes with the receivers hit when the launch's stop
    /// completes. Throws Error at once while a launch runs, and, in a sentence, without a locator.
    Engine::Task<ReceiverResults> Launch(HitAction onHit, StopAction onStop);
    /// Ends the launch once the latest search has been processed and one more frame has passed, deactivates the
    /// missile and gives a copy of the hits. Fails when no launch runs, also when another stop ended it first.
    Engine::Task<ReceiverResults> Stop();

    /// The sphere search; its anchor moves with the missile.
    Engine::Ref<SphereLocator> locator;
    Engine::LayerMask stoppingLayers;
    /// Spawned at every hit and where the missile stops on a collider.
    Engine::Template<DespawnParticles> hitFx;
    /// Not stopped by hitting a receiver.
    bool isPiercing = false;

protected:
    void PhysicsStep() override;

private:
    Engine::FireAndForget TryUpdateMovement();
    void SpawnHitFx(Engine::Vector3 position, Engine::Vector3 normal) const;
    void RequestStop();

    std::shared_ptr<MissileLaunchInfo> currentLaunchInfo;
};

}  // namespace Kestrova::Vortane::Game
