#include "game/player/effects/effect_types.h"

#include "engine/scene/type_registry.h"
#include "game/player/effects/despawn_particles.h"

namespace Kestrova::Vortane::Game {

void AddEffectTypes(Engine::TypeRegistry& registry) {
    registry.Add<DespawnParticles>().Add<ProjectileEffectsSpawner>();
}

}  // namespace Kestrova::Vortane::Game
