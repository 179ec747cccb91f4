#include "game/player/player_types.h"

#include "engine/scene/type_registry.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_movement.h"
#include "game/player/character/player_tap_control.h"
#include "game/player/character/player_trackers.h"

namespace Kestrova::Vortane::Game {

void AddPlayerTypes(Engine::TypeRegistry& registry) {
    registry.Add<PlayerTapControl>();
    registry.Add<HandsAnimator>();
    registry.Add<CharacterHandsView>();
    registry.Add<PlayerMovementSettings>();
    registry.Add<PlayerMovementExecutor>();
    registry.Add<PointsTracker>();
    registry.Add<PlayerMoveTracker>();
}

}  // namespace Kestrova::Vortane::Game
