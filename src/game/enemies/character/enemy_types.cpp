/*
 * Hands the enemy character's components, behaviour states, rules and settings to the engine's
 * type registry in one pass. It holds no state of its own: a single function makes chained Add
 * calls on the registry it is given.
 */
#include "game/enemies/character/enemy_types.h"

#include "engine/scene/type_registry.h"
#include "game/enemies/character/attack_affects_resources.h"
#include "game/enemies/character/attack_states.h"
#include "game/enemies/character/attacking_trigger.h"
#include "game/enemies/character/baked_mesh_lod.h"
#include "game/enemies/character/behaviour_rules.h"
#include "game/enemies/character/behaviour_states.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/enemy_factory.h"
#include "game/enemies/character/entity_affects_target.h"
#include "game/enemies/character/entity_attack_selector.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/entity_speed_binder.h"
#include "game/enemies/character/jetpack_rising.h"
#include "game/enemies/character/multiple_attacks_listener.h"
#include "game/enemies/character/multiple_missile_shooter.h"
#include "game/enemies/character/standard_enemy_animator.h"

namespace Kestrova::Vortane::Game {

// The shown components each carry a static Describe that names their fields, and in some cases
// methods, by string, so a renamed member and its string are separate edits. A new component of
// this folder needs its own Add here. AttackSetup and HealthToSpeedBinding have a Describe too but
// are not added, being plain values held in the lists of EntityAttackSelector and
// EntitySpeedBinder.
void AddEnemyCharacterTypes(Engine::TypeRegistry& registry) {
    registry.Add<EntityAffectsTarget>().Add<AttackingTrigger>().Add<AttackAffectsResources>();
    registry.Add<EnemyCharacterView>().Add<EnemyHealthConfigModifier>().Add<BakedMeshLod>();
    registry.Add<EnemyEffectsView>().Add<EnemyAffectEmotionView>().Add<AttackAffectEmotionsResources>();
    registry.Add<StandardEnemyAnimator>().Add<EntityMovement>().Add<EntitySpeedBinder>().Add<EntityAttackSelector>();
    registry.Add<JetpackRising>().Add<MultipleAttacksListener>().Add<MultipleMissileShooter>();
    registry.Add<InitialState>().Add<IdleState>().Add<SeekingState>().Add<FlyingAroundState>().Add<DeadState>();
    registry.Add<AttackingState>().Add<ShootingState>();
    registry.Add<MinimumStatusRule>().Add<TargetSelectedRule>();
    registry.Add<EnemyReplacementSettings>().Add<Enemy>();
}

}  // namespace Kestrova::Vortane::Game
