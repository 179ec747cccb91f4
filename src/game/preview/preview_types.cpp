/*
 * Registers the preview's weapon list, enemy spawner, fight loop, root and control window in the
 * given registry, with WeaponIdsProvider ahead of the selector that derives from it.
 */
#include "game/preview/preview_types.h"

#include "engine/scene/type_registry.h"
#include "game/preview/weapon_debug_scene_window.h"
#include "game/preview/weapons_preview.h"

namespace Kestrova::Vortane::Game {

void AddPreviewTypes(Engine::TypeRegistry& registry) {
    registry.Add<WeaponIdsProvider>()
        .Add<CyclingCraftingWeaponsSelector>()
        .Add<ShootdownEnemiesSpawner>()
        .Add<EnemyShootdownPreviewer>()
        .Add<WeaponSceneForDebug>()
        .Add<WeaponDebugSceneWindow>();
}

}  // namespace Kestrova::Vortane::Game
