#include "game/levels/level_types.h"

#include "engine/scene/type_registry.h"
#include "game/levels/arena_test_scene.h"

namespace Kestrova::Vortane::Game {

void AddLevelTypes(Engine::TypeRegistry& registry) {
    registry.Add<ArenaTestScene>();
}

}  // namespace Kestrova::Vortane::Game
