/*
 * Registers the armory's concrete component types, bringing the headers of its separate families
 * together so that one call covers them. The shared bases, such as AnchoredLauncher and the
 * collision source templates, get no entry of their own; the registered types name them through
 * Base in their Describe.
 */
#include "toolkit/armory/armory_types.h"

#include "engine/scene/type_registry.h"
#include "toolkit/armory/collision_projectiles.h"
#include "toolkit/armory/range_casting_projectile.h"
#include "toolkit/armory/shooting_processors.h"

namespace Kestrova::Vortane::Toolkit {

// CollisionProjectile is both an entry and the base of the two entries after it, since it can be
// used as it is.
void AddArmoryTypes(Engine::TypeRegistry& registry) {
    registry.Add<ConstructedWeapon>();
    registry.Add<InstantWeaponReloader>();
    registry.Add<InstantShootingProcessor>();
    registry.Add<ChargingShootingProcessor>();
    registry.Add<ContinuousShootingProcessor>();
    registry.Add<DirectProjectileLauncher>();
    registry.Add<RigidProjectileLauncher>();
    registry.Add<CollisionProjectile>();
    registry.Add<HitsCountingCollisionProjectile>();
    registry.Add<StoppingLayerCollisionProjectile>();
    registry.Add<RangeCastingProjectile>();
    registry.Add<PrefabInstanceProjectileProvider>();
    registry.Add<AnchoredProjectileSpawner>();
    registry.Add<FullDestroyProjectileUtilizer>();
    registry.Add<BaseCollisionSource>();
    registry.Add<LayerFilterCollisionSource>();
    registry.Add<AttackReceiverCollisionSource>();
    registry.Add<DamageDealingHitReactor>();
    registry.Add<DummyStopReactor>();
    registry.Add<ExplodingStopReactor>();
}

}  // namespace Kestrova::Vortane::Toolkit
