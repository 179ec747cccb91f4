#include "game/levels/level_types.h"

#include "engine/scene/type_registry.h"
#include "game/levels/arena_test_scene.h"
#include "game/levels/collectable_controller.h"
#include "game/levels/enemies_challenge.h"

namespace Kestrova::Vortane::Game {

void AddLevelTypes(Engine::TypeRegistry& registry) {
    registry.Add<EnemiesController>();
    registry.Add<EnemiesSignalsController>();
    registry.Add<EnemyPlaceholder>();
    registry.Add<CollectableController>();
    registry.Add<ArenaTestScene>();
}

}  // namespace Kestrova::Vortane::Game
