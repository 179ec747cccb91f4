#include "game/enemies/character/enemy_types.h"

#include "engine/scene/type_registry.h"
#include "game/enemies/character/attack_affects_resources.h"
#include "game/enemies/character/attacking_trigger.h"
#include "game/enemies/character/entity_affects_target.h"

namespace Kestrova::Vortane::Game {

void AddEnemyCharacterTypes(Engine::TypeRegistry& registry) {
    registry.Add<EntityAffectsTarget>().Add<AttackingTrigger>().Add<AttackAffectsResources>();
}

}  // namespace Kestrova::Vortane::Game
