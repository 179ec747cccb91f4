#include "game/levels/level_types.h"

#include "engine/scene/type_registry.h"
#include "game/levels/arena_test_scene.h"
#include "game/levels/collectable_controller.h"
#include "game/levels/enemies_challenge.h"
#include "game/levels/flow/level_parents.h"
#include "game/levels/pickables/coins.h"
#include "game/levels/pickables/pickable_items.h"
#include "game/levels/pickables/pickables_test_scene.h"

namespace Kestrova::Vortane::Game {

void AddLevelTypes(Engine::TypeRegistry& registry) {
    registry.Add<EnemiesController>();
    registry.Add<EnemiesSignalsController>();
    registry.Add<EnemyPlaceholder>();
    registry.Add<CollectableController>();
    registry.Add<ArenaTestScene>();
    registry.Add<PrefabArea>();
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
}

}  // namespace Kestrova::Vortane::Game
