/*
 * Registers the level windows, the result elements and the components beside them with the
 * engine's type registry in one chained call.
 */
#include "game/ui/windows/window_types.h"

#include "engine/scene/type_registry.h"
#include "game/ui/windows/level_windows.h"
#include "game/ui/windows/level_windows_test_scene.h"
#include "game/ui/windows/result_elements.h"
#include "game/ui/windows/weapon_reward_window.h"
#include "game/ui/windows/window_sounds.h"

namespace Kestrova::Vortane::Game {

void AddWindowTypes(Engine::TypeRegistry& registry) {
    // Each Add is called on the result of the one before it, so a new type joins as another link
    // before the semicolon, with its header included above.
    registry.Add<CraftingWindow>()
        .Add<StagedProgressWindow>()
        .Add<GameWindow>()
        .Add<LevelCompletedWindow>()
        .Add<LevelFailedWindow>()
        .Add<SettingsWindow>()
        .Add<HomeWindow>()
        .Add<SplashWindow>()
        .Add<CoinsCountView>()
        .Add<EnemiesCountView>()
        .Add<MultipliedCoinsButton>()
        .Add<SkipButton>()
        .Add<LevelCompletedEffectsController>()
        .Add<RewardView>()
        .Add<WindowSounds>()
        .Add<WeaponRewardWindow>()
        .Add<LevelWindowsTestScene>();
}

}  // namespace Kestrova::Vortane::Game
