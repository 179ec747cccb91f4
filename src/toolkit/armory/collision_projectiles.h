#pragma once

#include <memory>

#include "toolkit/armory/collision_sources.h"
#include "toolkit/armory/projectile.h"

namespace Kestrova::Vortane::Toolkit {

/// A projectile that registers hits from the contacts that its collision source reports with attack receivers.
class CollisionProjectile : public ArmoryProjectile {
public:
    static void Describe(Engine::TypeBuilder<CollisionProjectile>& type) {
        type.Base<ArmoryProjectile>().Field("targetCollisionSource", &CollisionProjectile::targetCollisionSource);
    }

    using LaunchInfo = ProjectileLaunchInfo<AttackReceiver, Engine::Transform>;

    bool IsLaunched() const override { return launchInfo != nullptr; }
    /// Throws NotAvailableUnitException for a projectile launched before, also once that launch has ended.
    Engine::Task<LocatorResults<AttackReceiver>> StartLaunch(
        ProjectileHitProcessor<AttackReceiver> onHit, ProjectileStopProcessor<Engine::Transform> onStop) override;
    /// Throws NotAvailableUnitException before any launch.
    Engine::Task<LocatorResults<AttackReceiver>> StopLaunch() override;

    /// Reports its contacts with receivers.
    Engine::Ref<CollisionSource<FilteredCollision<AttackReceiver>>> targetCollisionSource;

protected:
    void Created() override;
    void Destroyed() override;
    virtual void OnLaunchStarted() {}
    virtual void ProcessHit(Engine::Ref<Engine::Rigidbody> sourceBody,
                            const FilteredCollision<AttackReceiver>& collisionInfo);
    virtual void OnLaunchFinished() {}

    /// Ends the launch at once.
    void CompleteLaunch();
    LaunchInfo& GetLaunchInfo() const { return *launchInfo; }

private:
    std::shared_ptr<LaunchInfo> launchInfo;
};

/// Stops at its hitsToStop-th contact with a receiver, counting the repeated ones too; 0 and 1 stop at the first.
class HitsCountingCollisionProjectile final : public CollisionProjectile {
public:
    static void Describe(Engine::TypeBuilder<HitsCountingCollisionProjectile>& type) {
        type.Base<CollisionProjectile>().Field("hitsToStop", &HitsCountingCollisionProjectile::hitsToStop);
    }

    int hitsToStop = 0;

protected:
    void ProcessHit(Engine::Ref<Engine::Rigidbody> sourceBody,
                    const FilteredCollision<AttackReceiver>& collisionInfo) override;
    void OnLaunchFinished() override { lastLaunchHits = 0; }

private:
    int lastLaunchHits = 0;
};

/// Passes through receivers, hitting each, and stops at the first contact that its stop source reports.
class StoppingLayerCollisionProjectile final : public CollisionProjectile {
public:
    static void Describe(Engine::TypeBuilder<StoppingLayerCollisionProjectile>& type) {
        type.Base<CollisionProjectile>().Field("stopCollisionSource",
                                               &StoppingLayerCollisionProjectile::stopCollisionSource);
    }

    Engine::Ref<BaseCollisionSource> stopCollisionSource;

protected:
    void Created() override;

private:
    void ProcessStop(Engine::Ref<Engine::Rigidbody> sourceBody, const Engine::Contact& collision);
};

}  // namespace Kestrova::Vortane::Toolkit
