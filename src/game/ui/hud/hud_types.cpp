/*
 * Registers the in-level elements with the type registry in one chain of Add calls, the scripted
 * HudTestScript among them; an element of this group that data is to name needs its own Add here.
 */
#include "game/ui/hud/hud_types.h"

#include "engine/scene/type_registry.h"
#include "game/ui/hud/action_button.h"
#include "game/ui/hud/hud_elements.h"
#include "game/ui/hud/hud_test_scene.h"

namespace Kestrova::Vortane::Game {

void AddHudTypes(Engine::TypeRegistry& registry) {
    registry.Add<ActionButton>()
        .Add<ActionUsageRouter>()
        .Add<EnemyHealthbarController>()
        .Add<BossTimePopUp>()
        .Add<BossTimePopUpSpawner>()
        .Add<PlayerReceivedDamagePanel>()
        .Add<HomeButton>()
        .Add<CurrentLevelDescription>()
        .Add<FormattedLabel>()
        .Add<ProgressLabel>()
        .Add<CoinImage>()
        .Add<HudTestScript>();
}

}  // namespace Kestrova::Vortane::Game
