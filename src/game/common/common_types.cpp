/*
 * Registers the health component and three level point types in one call, which keeps their
 * headers out of the caller's includes.
 */
#include "game/common/common_types.h"

#include "engine/scene/type_registry.h"
#include "game/common/damage_handler.h"
#include "game/common/point.h"

namespace Kestrova::Vortane::Game {

void AddCommonTypes(Engine::TypeRegistry& registry) {
    registry.Add<DamageHandler>();
    registry.Add<Point>();
    registry.Add<PointChallengesController>();
    registry.Add<PointTimingSettingsData>();
}

}  // namespace Kestrova::Vortane::Game
