/*
 * Enters the crafting assets and components into the engine's type registry through one function,
 * which fills the registry its caller passes in. The headers above are needed because the chain
 * names their classes as template arguments.
 */
#include "engine/scene/type_registry.h"
#include "game/crafting/craft_bench.h"
#include "game/crafting/crafting_bench_mover.h"
#include "game/crafting/crafting_desk.h"
#include "game/crafting/crafting_planets.h"
#include "game/crafting/crafting_scene.h"
#include "game/crafting/crafting_test_wallet.h"
#include "game/crafting/enemy_preview.h"
#include "game/crafting/planet_selection_panel.h"
#include "game/crafting/weapon_crafting.h"

namespace Kestrova::Vortane::Game {

void AddCraftingTypes(Engine::TypeRegistry& registry) {
    // Each Add is called on the result of the one before, so the list is a single statement.
    // Structs held inside a settings asset, such as UiPlanetViewSetup, and injected helpers, such
    // as EnemyPreviewProvider, are not entered here, though they have a Describe of their own.
    registry.Add<WeaponCraftingSettings>()
        .Add<CraftingEnemySettings>()
        .Add<CraftingTimingSettings>()
        .Add<CraftingViewSettings>()
        .Add<CraftingPlanetsUiSettings>()
        .Add<CraftingCrystalView>()
        .Add<CraftingDeskSounds>()
        .Add<CraftingDeskController>()
        .Add<CraftingCrystalsSelector>()
        .Add<CraftBench>()
        .Add<CraftBenchAnimator>()
        .Add<CraftingDeskMover>()
        .Add<CraftingBenchMoverController>()
        .Add<CraftingBenchMoverSounds>()
        .Add<DoorAnimator>()
        .Add<CraftingPlanet>()
        .Add<PlanetsIterator>()
        .Add<PlanetSwipeController>()
        .Add<CraftingScene>()
        .Add<CraftingCamera>()
        .Add<EntryScenesParent>()
        .Add<CraftingTestWallet>()
        .Add<PlanetsCarouselButton>()
        .Add<PlanetProgressBarPoint>()
        .Add<PlanetProgressBar>()
        .Add<CurrentPlanetView>()
        .Add<PlanetsFogCarousel>()
        .Add<PlanetSelectionPanel>()
        .Add<PlanetTutorialButton>();
}

}  // namespace Kestrova::Vortane::Game
