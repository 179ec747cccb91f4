#pragma once

#include <memory>

#include "toolkit/armory/projectile.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/locators/sphere_locator.h"

namespace Kestrova::Vortane::Toolkit {

/// A projectile that searches spheres around itself in every physics step of its launch: one for receivers to hit
/// and one for what stops it. Unless it pierces, its first hit also stops it there.
class RangeCastingProjectile final : public ArmoryProjectile {
public:
    static void Describe(Engine::TypeBuilder<RangeCastingProjectile>& type) {
        type.Base<ArmoryProjectile>()
            .Field("hitLocator", &RangeCastingProjectile::hitLocator)
            .Field("stopLocator", &RangeCastingProjectile::stopLocator)
            .Field("isPiercing", &RangeCastingProjectile::isPiercing)
            .Field("useExpanding", &RangeCastingProjectile::useExpanding);
    }

    using LaunchInfo = ProjectileLaunchInfo<AttackReceiver, Engine::Transform>;

    bool IsLaunched() const override { return launchInfo != nullptr; }
    /// Throws NotAvailableUnitException for a projectile launched before, also once that launch has ended.
    Engine::Task<LocatorResults<AttackReceiver>> StartLaunch(
        ProjectileHitProcessor<AttackReceiver> onHit, ProjectileStopProcessor<Engine::Transform> onStop) override;
    /// Throws NotAvailableUnitException before any launch. The launch ends once the last two searches have.
    Engine::Task<LocatorResults<AttackReceiver>> StopLaunch() override;

    Engine::Ref<SphereLocator> hitLocator;
    Engine::Ref<SphereLocator> stopLocator;
    /// Hits do not stop it.
    bool isPiercing = false;
    /// Searches with the expanding search rather than the delayed one.
    bool useExpanding = false;

protected:
    void PhysicsStep() override;
    void Destroyed() override;

private:
    void ProcessHit(const LocatorResult<AttackReceiver>& hit);
    void ProcessStop(const LocatorResult<Engine::Transform>& stop);
    void CompleteLaunch();

    std::shared_ptr<LaunchInfo> launchInfo;
    Engine::Task<LocatorResults<AttackReceiver>> lastReceiversLocation;
    Engine::Task<LocatorResults<Engine::Transform>> lastStopsLocation;
};

}  // namespace Kestrova::Vortane::Toolkit
