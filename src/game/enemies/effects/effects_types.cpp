/*
 * Hands the effect classes to the caller's registry as template arguments, in chained Add calls
 * grouped by machine, starter, rules and weapon settings; it keeps no state, so the registry
 * passed in holds the whole result.
 */
#include "game/enemies/effects/effects_types.h"

#include "engine/scene/type_registry.h"
#include "game/enemies/effects/effect_rules.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"

namespace Kestrova::Vortane::Game {

void AddEnemyEffectsTypes(Engine::TypeRegistry& registry) {
    registry.Add<EffectsMachine>().Add<DefaultState>().Add<LookDeathState>().Add<EffectResettingTransition>();
    registry.Add<EnemyEffectsStarter>().Add<EnemyEffectMachineSettings>().Add<EffectTypesRegistry>();
    registry.Add<InitialAttackDeathRule>()
        .Add<PostAttackDeathRule>()
        .Add<TakenDamageRule>()
        .Add<TakenInitialDamageRule>();
    registry.Add<WeaponStatesSettings>();
}

}  // namespace Kestrova::Vortane::Game
