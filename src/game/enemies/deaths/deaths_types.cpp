#include "game/enemies/deaths/deaths_types.h"

#include "engine/scene/type_registry.h"
#include "game/enemies/deaths/dissolve_death_state.h"

namespace Kestrova::Vortane::Game {

void AddEnemyDeathsTypes(Engine::TypeRegistry& registry) {
    registry.Add<DissolveDeathState>();
}

}  // namespace Kestrova::Vortane::Game
