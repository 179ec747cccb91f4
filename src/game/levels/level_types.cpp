/*
 * Lists the level's described types for the engine's type registry, in groups that follow the
 * parts of a level: challenges and parents, pickables, obstacles, then the area with its look,
 * progress and cameras. A new type needs both its header above and an Add line in the matching
 * group.
 */
#include "game/levels/level_types.h"

#include "engine/scene/type_registry.h"
#include "game/levels/area/level_main_view.h"
#include "game/levels/area/level_points.h"
#include "game/levels/area/level_progress.h"
#include "game/levels/area/level_test_scene.h"
#include "game/levels/area/points_handler.h"
#include "game/levels/arena_test_scene.h"
#include "game/levels/cameras/game_cameras.h"
#include "game/levels/cameras/player_target_aimer.h"
#include "game/levels/collectable_controller.h"
#include "game/levels/constructor/area_construction.h"
#include "game/levels/debug/level_debug.h"
#include "game/levels/enemies_challenge.h"
#include "game/levels/fever/fever.h"
#include "game/levels/flow/level_parents.h"
#include "game/levels/look/level_settings.h"
#include "game/levels/look/world_theme.h"
#include "game/levels/objects/level_objects.h"
#include "game/levels/objects/point_obstacle.h"
#include "game/levels/pickables/coins.h"
#include "game/levels/pickables/pickable_items.h"
#include "game/levels/pickables/pickables_test_scene.h"

namespace Kestrova::Vortane::Game {

// PrefabLevelBuilder, LevelProvider and LevelStateTracker have a Describe as well but are absent
// from this list: LevelBasedInstaller binds them in the container instead.
void AddLevelTypes(Engine::TypeRegistry& registry) {
    // The debug types keep a list of their own, so a new one belongs in that function and not
    // here.
    AddLevelDebugTypes(registry);
    registry.Add<EnemiesController>();
    registry.Add<EnemiesSignalsController>();
    registry.Add<EnemyPlaceholder>();
    registry.Add<CollectableController>();
    registry.Add<ArenaTestScene>();
    // PrefabLevelBuilder::GetArea loads its templates as this type.
    registry.Add<PrefabArea>();
    // These three are the kinds of level parent; LevelParentProvider, which the installer binds
    // for the parent contracts, is not added here.
    registry.Add<SceneLevelParent>();
    registry.Add<AddressableSceneLevelParent>();
    registry.Add<PrefabLevelParent>();
    // Pickable items, crystals and coins.
    registry.Add<PickableItem>();
    registry.Add<PickableCurrency>();
    registry.Add<PickableCurrencySpawner>();
    registry.Add<CrystalPickableSpawner>();
    registry.Add<CollectableAbility>();
    registry.Add<CoinRewardSpawner>();
    registry.Add<CoinRewardEffect>();
    registry.Add<CoinView>();
    registry.Add<AutopickableCoin>();
    registry.Add<OnDeathCoinsSpawnActivator>();
    registry.Add<PickablesTestScene>();

    // Obstacles and the level's objects that take hits.
    registry.Add<PointObstacle>();
    registry.Add<FracturingObstacleController>();
    registry.Add<BarrelAnimator>();
    registry.Add<BarrelAffectTarget>();
    registry.Add<ChestBehaviour>();
    registry.Add<ChestAffectsTarget>();
    registry.Add<DestroyObjectAffectTarget>();
    registry.Add<PushableAffectsTarget>();
    registry.Add<CollisionDamageDealer>();
    registry.Add<RigidObjectAffectsTarget>();
    registry.Add<MutuallyIgnoredCollisionObjects>();
    registry.Add<HookedObstacle>();
    registry.Add<EnablingChains>();
    registry.Add<DisableOnTargetEnabling>();
    registry.Add<DamageTrigger>();
    registry.Add<CollisionTrigger>();

    // The level area, the player's progress and the level's cameras.
    registry.Add<LevelMainView>();
    // Applies the settings types added further down, such as LevelEnvironmentSettings and
    // LevelSkyboxesSettings, in order of priority.
    registry.Add<LevelSettingsTuner>();
    registry.Add<FeverView>();
    registry.Add<AreaConstructionHelper>();
    registry.Add<AreaStructureVisualizerSettings>();
    registry.Add<AreaStructureVisualizer>();
    registry.Add<OcclusionAreasMaker>();
    registry.Add<PointCoinsEditor>();
    // This type and LevelSkyboxesSettings both name LevelApplyingSettings as their base in
    // Describe, but the base itself is not added here. A new kind of level settings needs its own
    // line beside them.
    registry.Add<LevelEnvironmentSettings>();
    registry.Add<LevelSkyboxesSettings>();
    registry.Add<WorldTheme>();
    registry.Add<AreaStyleAdjuster>();
    registry.Add<PointsHandler>();
    registry.Add<LevelProgressController>();
    registry.Add<PassedPointsProgressController>();
    registry.Add<SpeedParticlesView>();
    registry.Add<LevelStartPoint>();
    registry.Add<LevelCompletingPoint>();
    registry.Add<RewardPoint>();
    registry.Add<RewardInitializer>();
    registry.Add<ChunkEnemiesEditor>();
    registry.Add<LevelTestScene>();
    registry.Add<GameCamera>();
    registry.Add<GameCamerasController>();
    registry.Add<CameraFacingObject>();
    registry.Add<PlayerTargetAimer>();
    registry.Add<CameraNoise>();
    registry.Add<CameraShake>();
}

}  // namespace Kestrova::Vortane::Game
