#include "game/enemies/deaths/deaths_types.h"

#include "engine/scene/type_registry.h"
#include "game/enemies/deaths/death_transitions.h"
#include "game/enemies/deaths/dissolve_death_state.h"
#include "game/enemies/deaths/insect_death_states.h"
#include "game/enemies/deaths/water_death_states.h"

namespace Kestrova::Vortane::Game {

void AddEnemyDeathsTypes(Engine::TypeRegistry& registry) {
    registry.Add<DissolveDeathState>();
    registry.Add<FireInsectsDeathState>().Add<WindInsectsDeathState>().Add<DissolvingInsectsDeathState>();
    registry.Add<WaterElectricDeathState>().Add<WaterPushingDeathState>();
    registry.Add<DeathAtomicTransition>()
        .Add<DeathBalloonTransition>()
        .Add<DeathDissolveTransition>()
        .Add<DeathSlicingTransition>();
}

}  // namespace Kestrova::Vortane::Game
