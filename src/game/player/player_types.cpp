#include "game/player/player_types.h"

#include "engine/scene/type_registry.h"
#include "game/player/character/damage_handler.h"

namespace Kestrova::Vortane::Game {

void AddPlayerTypes(Engine::TypeRegistry& registry) {
    registry.Add<DamageHandler>();
}

}  // namespace Kestrova::Vortane::Game
