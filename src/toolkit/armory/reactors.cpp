/*
 * Implements the reactions that the hit and stop processors forward to, such as turning a
 * registered hit into an attack on its receiver.
 */
#include "toolkit/armory/reactors.h"

#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Vortane::Toolkit {

void DamageDealingHitReactor::ReactOnHit(Engine::Ref<NonTypedProjectile> /*projectile*/,
                                         const LocatorResult<AttackReceiver>& locatorResult) {
    // The normal is negated to point into the surface: a hit on a floor with normal (0, 1, 0)
    // strikes along (0, -1, 0).
    locatorResult.result->TryReceiveAttack(directHitSetup.CreateAttack(locatorResult.position, -locatorResult.normal));
}

Engine::Task<Engine::Ref<NonTypedProjectile>> DummyStopReactor::ReactOnStop(
    Engine::Ref<NonTypedProjectile> projectile, std::optional<LocatorResult<Engine::Transform>> /*result*/) {
    return Engine::FromResult(projectile);
}

Engine::Task<Engine::Ref<NonTypedProjectile>> ExplodingStopReactor::ReactOnStop(
    Engine::Ref<NonTypedProjectile> /*projectile*/, std::optional<LocatorResult<Engine::Transform>> /*result*/) {
    throw NotImplementedError();
}

}  // namespace Kestrova::Vortane::Toolkit
