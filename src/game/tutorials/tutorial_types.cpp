#include "game/tutorials/tutorial_types.h"

#include "engine/scene/type_registry.h"
#include "game/tutorials/clicking_hand.h"
#include "game/tutorials/crafting_tutorials.h"
#include "game/tutorials/enemy_level_tutorial.h"
#include "game/tutorials/tutorial_view.h"

namespace Kestrova::Vortane::Game {

void AddTutorialTypes(Engine::TypeRegistry& registry) {
    registry.Add<TutorialView>()
        .Add<ClickingHand>()
        .Add<CraftingLevelTutorial>()
        .Add<CraftingPlanetTutorial>()
        .Add<EnemyLevelTutorial>();
}

}  // namespace Kestrova::Vortane::Game
