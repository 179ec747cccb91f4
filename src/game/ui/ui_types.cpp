/*
 * Enters the types of the game's own interface in the registry, some directly and the rest by
 * passing the registry on to the HUD, progress and window functions.
 */
#include "game/ui/ui_types.h"

#include "engine/scene/type_registry.h"
#include "game/ui/fader.h"
#include "game/ui/hud/hud_types.h"
#include "game/ui/progress/progress_view_types.h"
#include "game/ui/stars.h"
#include "game/ui/windows/window_types.h"

namespace Kestrova::Vortane::Game {

void AddUiTypes(Engine::TypeRegistry& registry) {
    registry.Add<Fader>().Add<FaderTestScript>();
    AddHudTypes(registry);
    AddProgressViewTypes(registry);
    AddWindowTypes(registry);
    registry.Add<StarView>().Add<StarsSpawner>().Add<SpritesSwaper>();
}

}  // namespace Kestrova::Vortane::Game
