/*
 * Registers the progress components, the level markers and their provider asset with the type
 * registry in one chain of Add calls.
 */
#include "game/ui/progress/progress_view_types.h"

#include "engine/scene/type_registry.h"
#include "game/ui/progress/level_progress.h"
#include "game/ui/progress/splash_progress_bar.h"
#include "game/ui/progress/weapon_progress.h"
#include "game/ui/progress/world_progress.h"

namespace Kestrova::Vortane::Game {

// WeaponProgressBar is not in the chain: it is a plain injected object and no component, and its
// view reads it.
void AddProgressViewTypes(Engine::TypeRegistry& registry) {
    registry.Add<WeaponProgressBarView>()
        .Add<VipWeaponProgressView>()
        .Add<WorldProgressImage>()
        .Add<WorldProgressbar>()
        .Add<ProgressLevelIconsController>()
        .Add<PrefabSettingsData>()
        .Add<LevelPoint>()
        .Add<LevelPointProvider>()
        .Add<GameProgressBar>()
        .Add<SplashProgressBar>();
}

}  // namespace Kestrova::Vortane::Game
