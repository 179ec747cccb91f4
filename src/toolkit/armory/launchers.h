#pragma once

#include <functional>
#include <vector>

#include "engine/async/combinators.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/ease.h"
#include "toolkit/armory/projectile_supply.h"

namespace Kestrova::Vortane::Toolkit {

/// Launches the projectiles of one shot, which it takes from its spawner at its launch anchor, carries them, ends
/// their launches and gives all their hits.
class ProjectileLauncher : public Engine::Component, public IProjectilesLaunchingNotifier {
public:
    static void Describe(Engine::TypeBuilder<ProjectileLauncher>& type) { (void)type; }

    Engine::Event<Engine::Vector3, Engine::Vector3>& OnLaunched() override { return launched; }

    virtual void InitWith(ProjectilesSpawner& spawner) { projectilesSpawner = spawner; }
    /// From the launch anchor to the point, not normalised.
    virtual Engine::Vector3 GetWorldDirectionTowards(Engine::Vector3 pointPosition) const = 0;
    /// Turned by the launch anchor's rotation.
    virtual Engine::Vector3 ConvertToWorldDirection(Engine::Vector3 localDirection) const = 0;

    /// Launches in `direction` (normalised, or zero at a length of 1e-5 or less) and completes once every launch has
    /// ended, with the hits of each projectile in the spawner's order. A spawned projectile that is not a
    /// TProjectile, or one launched before, faults the task.
    template <class TProjectile, class TTarget, class TStop>
    Engine::Task<LocatorResults<TTarget>> PerformLaunch(Engine::Vector3 direction,
                                                        ProjectileHitProcessor<TTarget> onHitAction,
                                                        ProjectileStopProcessor<TStop> onStopAction) {
        const Engine::Vector3 anchorPosition = GetLaunchPosition();
        const Engine::Vector3 launchDirection = Engine::Normalize(direction);
        std::vector<Engine::Ref<TProjectile>> projectiles;
        for (const Engine::Ref<NonTypedProjectile>& spawned :
             GetSpawner().SpawnProjectiles(anchorPosition, launchDirection)) {
            projectiles.emplace_back(spawned->template CastTo<TProjectile>());
        }
        NotifyLaunch(anchorPosition, launchDirection);
        std::vector<Engine::Task<LocatorResults<TTarget>>> launches;
        std::vector<Engine::Ref<NonTypedProjectile>> carried;
        for (const Engine::Ref<TProjectile>& projectile : projectiles) {
            launches.push_back(projectile->StartLaunch(onHitAction, onStopAction));
            carried.emplace_back(projectile);
        }
        const auto stopLaunches = [projectiles] {
            for (const Engine::Ref<TProjectile>& projectile : projectiles) {
                if (projectile) {
                    projectile->StopLaunch();
                }
            }
        };
        co_await Carry(std::move(carried), anchorPosition, launchDirection, stopLaunches, Engine::WhenAll(launches));
        LocatorResults<TTarget> hits;
        for (const Engine::Task<LocatorResults<TTarget>>& launch : launches) {
            const LocatorResults<TTarget> projectileHits = launch.GetResult();
            hits.insert(hits.end(), projectileHits.begin(), projectileHits.end());
        }
        co_return hits;
    }

protected:
    /// The world position of the launch anchor; throws Error, in a sentence, without one.
    virtual Engine::Vector3 GetLaunchPosition() const = 0;
    /// Moves the launched projectiles of a shot and ends once `launchesEnded` has; `stopLaunches` ends every launch
    /// of the shot that has not ended.
    virtual Engine::Task<> Carry(std::vector<Engine::Ref<NonTypedProjectile>> projectiles,
                                 Engine::Vector3 anchorPosition, Engine::Vector3 direction,
                                 std::function<void()> stopLaunches, Engine::Task<> launchesEnded) = 0;

    void NotifyLaunch(Engine::Vector3 position, Engine::Vector3 direction) { launched.Raise(position, direction); }
    /// Throws Error, in a sentence, before InitWith.
    ProjectilesSpawner& GetSpawner() const;

private:
    Engine::Ref<ProjectilesSpawner> projectilesSpawner;
    Engine::Event<Engine::Vector3, Engine::Vector3> launched;
};

/// The anchor that both launchers launch from.
class AnchoredLauncher : public ProjectileLauncher, public IAnchorDemanding {
public:
    static void Describe(Engine::TypeBuilder<AnchoredLauncher>& type) {
        type.Base<ProjectileLauncher>().Field("launchAnchor", &AnchoredLauncher::launchAnchor);
    }

    Engine::Ref<Engine::Transform> GetAnchor() const override { return launchAnchor; }
    void SetAnchor(Engine::Ref<Engine::Transform> anchorTransform) override { launchAnchor = anchorTransform; }
    Engine::Vector3 GetWorldDirectionTowards(Engine::Vector3 pointPosition) const override;
    Engine::Vector3 ConvertToWorldDirection(Engine::Vector3 localDirection) const override;

    /// Where the projectiles start.
    Engine::Ref<Engine::Transform> launchAnchor;

protected:
    Engine::Vector3 GetLaunchPosition() const override;
    const Engine::Transform& GetAnchorTransform() const;
};

/// Carries the projectiles along a straight line from the anchor, eased, in the physics step, and ends their
/// launches when the flight ends. Projectiles that stopped are carried on to the end.
class DirectProjectileLauncher final : public AnchoredLauncher {
public:
    static void Describe(Engine::TypeBuilder<DirectProjectileLauncher>& type) {
        type.Base<AnchoredLauncher>()
            .Field("movementDistance", &DirectProjectileLauncher::movementDistance)
            .Field("movementDuration", &DirectProjectileLauncher::movementDuration)
            .Field("movementEase", &DirectProjectileLauncher::movementEase);
    }

    /// Metres of the flight.
    float movementDistance = 5.0F;
    /// Seconds of game time of the flight.
    float movementDuration = 1.0F;
    Engine::Ease movementEase = Engine::Ease::Linear;

protected:
    Engine::Task<> Carry(std::vector<Engine::Ref<NonTypedProjectile>> projectiles, Engine::Vector3 anchorPosition,
                         Engine::Vector3 direction, std::function<void()> stopLaunches,
                         Engine::Task<> launchesEnded) override;
};

/// Throws the projectiles with a push on their bodies and ends their launches `delay` seconds later.
class RigidProjectileLauncher final : public AnchoredLauncher {
public:
    static void Describe(Engine::TypeBuilder<RigidProjectileLauncher>& type) {
        type.Base<AnchoredLauncher>()
            .Field("force", &RigidProjectileLauncher::force)
            .Field("forceMode", &RigidProjectileLauncher::forceMode)
            .Field("delay", &RigidProjectileLauncher::delay);
    }

    float force = 1.0F;
    Engine::ForceMode forceMode = Engine::ForceMode::VelocityChange;
    /// Seconds of real time that the projectiles fly before their launches end.
    float delay = 1.0F;

protected:
    /// A projectile without a body faults the launch.
    Engine::Task<> Carry(std::vector<Engine::Ref<NonTypedProjectile>> projectiles, Engine::Vector3 anchorPosition,
                         Engine::Vector3 direction, std::function<void()> stopLaunches,
                         Engine::Task<> launchesEnded) override;
};

}  // namespace Kestrova::Vortane::Toolkit
