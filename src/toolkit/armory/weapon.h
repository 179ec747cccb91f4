#pragma once

#include <string>

#include "toolkit/armory/launchers.h"
#include "toolkit/armory/reactors.h"
#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Vortane::Toolkit {

/// Shoots toward a world point or in a world direction; the task gives the targets that the shot hit, once it is over.
class Weapon : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Weapon>& type) { (void)type; }

    virtual const std::string& GetId() const = 0;
    virtual Engine::Task<LocatorResults<AttackReceiver>> ShootInPointDirection(Engine::Vector3 pointPosition) = 0;
    virtual Engine::Task<LocatorResults<AttackReceiver>> ShootInDirection(Engine::Vector3 worldDirection) = 0;
};

/// A weapon put together from parts on its template: a provider makes the projectiles, a spawner places them, a
/// launcher carries them, the optional reactors hear their hits and stops, and a utilizer disposes of them. Every
/// part but the reactors must be set; the weapon owns none of them. Several shots may fly at once.
class ConstructedWeapon final : public Weapon {
public:
    static void Describe(Engine::TypeBuilder<ConstructedWeapon>& type) {
        type.Base<Weapon>()
            .Field("weaponId", &ConstructedWeapon::id)
            .Field("projectilesProvider", &ConstructedWeapon::projectilesProvider)
            .Field("projectilesSpawner", &ConstructedWeapon::projectilesSpawner)
            .Field("projectileLauncher", &ConstructedWeapon::projectileLauncher)
            .Field("projectileHitReactor", &ConstructedWeapon::projectileHitReactor)
            .Field("projectileStopReactor", &ConstructedWeapon::projectileStopReactor)
            .Field("projectilesUtilizer", &ConstructedWeapon::projectilesUtilizer);
    }

    const std::string& GetId() const override { return id; }
    /// Shoots along the way from the launch anchor to the point, which is zero at the anchor itself.
    Engine::Task<LocatorResults<AttackReceiver>> ShootInPointDirection(Engine::Vector3 pointPosition) override;
    Engine::Task<LocatorResults<AttackReceiver>> ShootInDirection(Engine::Vector3 worldDirection) override;

    /// Data names it "weaponId", since "id" names a component within its file.
    std::string id;
    Engine::Ref<SerializedProjectilesProvider> projectilesProvider;
    Engine::Ref<ProjectilesSpawner> projectilesSpawner;
    Engine::Ref<ProjectileLauncher> projectileLauncher;
    Engine::Ref<ProjectileHitReactor<AttackReceiver>> projectileHitReactor;
    Engine::Ref<ProjectileStopReactor<Engine::Transform>> projectileStopReactor;
    Engine::Ref<ProjectilesUtilizer> projectilesUtilizer;

protected:
    void Created() override;

private:
    /// Where every projectile of the weapon ends: the stop reactor, if any, then the utilizer. An error of either
    /// faults this task, which nobody awaits, and the projectile stays as it is.
    Engine::Task<Engine::Ref<NonTypedProjectile>> ProcessStopChain(
        Engine::Ref<NonTypedProjectile> projectile, std::optional<LocatorResult<Engine::Transform>> stopResult);
};

}  // namespace Kestrova::Vortane::Toolkit
