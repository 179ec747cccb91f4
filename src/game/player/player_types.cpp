#include "game/player/player_types.h"

#include "engine/scene/type_registry.h"
#include "game/player/character/damage_handler.h"
#include "game/player/character/player_tap_control.h"

namespace Kestrova::Vortane::Game {

void AddPlayerTypes(Engine::TypeRegistry& registry) {
    registry.Add<DamageHandler>();
    registry.Add<PlayerTapControl>();
}

}  // namespace Kestrova::Vortane::Game
