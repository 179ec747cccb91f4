/*
 * Lists the components of pooled effects, weapon sounds and falling props in the type registry.
 * FallObject is not added itself: it is abstract, and the safe and the tree name it as their base
 * in Describe.
 */
#include "game/player/effects/effect_types.h"

#include "engine/scene/type_registry.h"
#include "game/player/effects/despawn_particles.h"
#include "game/player/effects/falling_props.h"
#include "game/player/effects/weapon_sounds.h"

namespace Kestrova::Vortane::Game {

void AddEffectTypes(Engine::TypeRegistry& registry) {
    registry.Add<DespawnParticles>().Add<ProjectileEffectsSpawner>();
    registry.Add<StandardWeaponSoundsInvoker>()
        .Add<ExplosionWeaponSoundsInvoker>()
        .Add<StandardProjectileLauncherSoundsInvoker>()
        .Add<StandardProjectileSoundsInvoker>()
        .Add<ExplodingProjectileSoundsInvoker>();
    registry.Add<SafeFallObject>().Add<TreeFallObject>().Add<FracturePushable>();
}

}  // namespace Kestrova::Vortane::Game
