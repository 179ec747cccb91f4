/*
 * Registers the enemy death types with the engine's type registry, in a single function that the
 * caller runs with its registry. The list mixes states, transitions, views, animators, spawners
 * and breakable parts. Those from the bumping and transition headers each bring a static Describe
 * that names their base and fields. A new death type needs its header included above and an entry
 * in the list.
 */
#include "game/enemies/deaths/deaths_types.h"

#include "engine/scene/type_registry.h"
#include "game/enemies/deaths/bumping_states.h"
#include "game/enemies/deaths/death_transitions.h"
#include "game/enemies/deaths/dissolve_death_state.h"
#include "game/enemies/deaths/dragon_death_states.h"
#include "game/enemies/deaths/dragon_view.h"
#include "game/enemies/deaths/druid_death_states.h"
#include "game/enemies/deaths/druid_grower_death.h"
#include "game/enemies/deaths/fracture_part.h"
#include "game/enemies/deaths/fracturing_death_states.h"
#include "game/enemies/deaths/hand_death_states.h"
#include "game/enemies/deaths/insect_death_states.h"
#include "game/enemies/deaths/lifting_states.h"
#include "game/enemies/deaths/plant_money_laser_death_states.h"
#include "game/enemies/deaths/timed_status_states.h"
#include "game/enemies/deaths/transforming_death_state.h"
#include "game/enemies/deaths/water_death_states.h"
#include "game/enemies/deaths/water_shark_death.h"
#include "game/enemies/deaths/web_stupor_states.h"

namespace Kestrova::Vortane::Game {

void AddEnemyDeathsTypes(Engine::TypeRegistry& registry) {
    registry.Add<DissolveDeathState>();
    registry.Add<BurningState>();
    registry.Add<FrozenState>();
    registry.Add<ElectrocutedState>();
    registry.Add<ElectrocutedFrozenState>();
    registry.Add<PoisonedState>();
    registry.Add<StonedState>();
    registry.Add<SlowDownState>();
    // For enemies that survive the hit, unlike the three bumping entries after it, which build on
    // DeadState.
    registry.Add<BumpingState>();
    // Registered in its own right as well as being the base of the next two: used directly, it
    // swells the body and leaves it swollen.
    registry.Add<BumpingDeathState>();
    registry.Add<FireBumpingDeathState>();
    registry.Add<MagicBumpingDeathState>();
    registry.Add<LiftingState>();
    registry.Add<FireLiftingState>();
    registry.Add<IceLiftingState>();
    registry.Add<ThunderLiftingState>();
    registry.Add<LiftingDeathState>();
    registry.Add<FireLiftingDeathState>();
    registry.Add<IceLiftingDeathState>();
    registry.Add<LavaLiftingDeathState>();
    registry.Add<ThunderLiftingDeathState>();
    registry.Add<BlackholeWindLiftingDeathState>();
    registry.Add<WebStuporState>();
    registry.Add<FireWebStuporDeathState>();
    registry.Add<IceWebStuporDeathState>();
    registry.Add<PoisonWebStuporDeathState>();
    registry.Add<ThunderWebStuporDeathState>();
    // A piece of the body rather than a state; the part-by-part shattering of the fracture and
    // snow transitions works on these.
    registry.Add<FracturePart>();
    registry.Add<FracturingDeathState>();
    registry.Add<GoldFracturingDeathState>();
    registry.Add<FirePushingDeathState>();
    registry.Add<IcePushingDeathState>();
    registry.Add<ThunderPushingDeathState>();
    // Add can be chained, so several types on one line register just as they would in separate
    // statements.
    registry.Add<FireInsectsDeathState>().Add<WindInsectsDeathState>().Add<DissolvingInsectsDeathState>();
    registry.Add<DruidWindDeathState>().Add<BatDruidDeathState>();
    registry.Add<AnimalView>().Add<DruidGrowerDeathState>();
    registry.Add<WaterElectricDeathState>().Add<WaterPushingDeathState>();
    registry.Add<BitingSharkEffectView>().Add<WaterSharkDeathState>();
    registry.Add<DragonAnimator>().Add<DragonView>().Add<CircleDragonSpawner>().Add<SphereDragonSpawner>();
    registry.Add<BaseDragonDeathState>()
        .Add<DragonPoisonDeathState>()
        .Add<IceDragonDeathState>()
        .Add<MetalDragonDeathState>();
    registry.Add<CrazyHandAnimator>().Add<CrazyHand>().Add<SlapHandDeathState>().Add<SmokeHandDeathState>();
    registry.Add<TransformingDeathState>();
    registry.Add<PlantPoisonDeathState>().Add<PlantSpiderDeathState>();
    registry.Add<MoneyHandDeathState>().Add<MoneyMagicDeathState>().Add<MoneySpiderDeathState>();
    registry.Add<MagicLaserDeathState>();
    // These derive from AnyStateTransition, so they play while the behaviour machine changes state
    // instead of being states it rests in. The slicing one is listed although it has no look of
    // its own, because its described fields are still carried for templates.
    registry.Add<DeathAtomicTransition>()
        .Add<DeathBalloonTransition>()
        .Add<DeathDissolveTransition>()
        .Add<DeathFracturingTransition>()
        .Add<DeathSnowTransition>()
        .Add<DeathSlicingTransition>();
}

}  // namespace Kestrova::Vortane::Game
