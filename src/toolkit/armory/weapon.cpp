/*
 * Links a weapon's parts when it is created and runs each shot through them. Shooting at a point
 * becomes shooting in a direction, which starts one launch with a hit processor and a stop
 * processor. The stop processor leads back into the weapon, where the projectile passes the stop
 * reactor, if there is one, and then the utilizer.
 */
#include "toolkit/armory/weapon.h"

namespace Kestrova::Vortane::Toolkit {

using Engine::Ref;
using Engine::Task;

void ConstructedWeapon::Created() {
    projectilesSpawner->InitWith(*projectilesProvider);
    projectileLauncher->InitWith(*projectilesSpawner);
}

Task<LocatorResults<AttackReceiver>> ConstructedWeapon::ShootInPointDirection(Engine::Vector3 pointPosition) {
    return ShootInDirection(projectileLauncher->GetWorldDirectionTowards(pointPosition));
}

Task<LocatorResults<AttackReceiver>> ConstructedWeapon::ShootInDirection(Engine::Vector3 worldDirection) {
    ProjectileHitProcessor<AttackReceiver> onHit =
        projectileHitReactor ? projectileHitReactor->OnHit() : ProjectileHitProcessor<AttackReceiver>();
    ProjectileStopProcessor<Engine::Transform> onStop =
        [self = Ref<ConstructedWeapon>(this)](Ref<NonTypedProjectile> projectile,
                                              std::optional<LocatorResult<Engine::Transform>> stopResult) {
            return self->ProcessStopChain(projectile, std::move(stopResult));
        };
    return projectileLauncher->PerformLaunch<ArmoryProjectile, AttackReceiver, Engine::Transform>(
        worldDirection, std::move(onHit), std::move(onStop));
}

Task<Ref<NonTypedProjectile>> ConstructedWeapon::ProcessStopChain(
    Ref<NonTypedProjectile> projectile, std::optional<LocatorResult<Engine::Transform>> stopResult) {
    if (projectileStopReactor) {
        // The reactor may give back a different projectile, and that one goes to the utilizer.
        projectile = co_await projectileStopReactor->OnStop()(projectile, std::move(stopResult));
    }
    co_await projectilesUtilizer->Utilize(projectile);
    // The result is an empty Ref, whatever the reactor gave back.
    co_return Ref<NonTypedProjectile>();
}

}  // namespace Kestrova::Vortane::Toolkit
