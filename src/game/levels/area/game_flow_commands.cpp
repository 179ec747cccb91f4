/*
 * Carries out the steps of a level as commands, which pass the work on to the level view, a loader
 * or the window builder. The view is shared through its provider, so FindLevelViewCommand has to
 * run before the commands that settle the look, create the player, prepare the points or start the
 * level. CreatePlayerCommand gives the progress controller the player, and StartLevelCommand then
 * starts that same controller. Some commands return a finished task, others one that ends with the
 * work they began.
 */
#include "game/levels/area/game_flow_commands.h"

#include "engine/core/errors.h"
#include "engine/scene/world.h"
#include "framework/ui/ui_builder.h"
#include "game/common/level.h"
#include "game/enemies/character/enemy_factory.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/levels/area/level_main_view.h"
#include "game/levels/look/level_settings.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/character/player_character_view.h"
#include "game/ui/windows/level_windows.h"
#include "game/ui/windows/weapon_reward_window.h"

namespace Kestrova::Vortane::Game {
namespace {

// Asks the provider anew on each call, and turns a null view into an Error that names the step
// left out.
LevelMainView& CurrentView(const ILevelViewProvider& provider) {
    LevelMainView* view = provider.CurrentLevel();
    if (view == nullptr) {
        throw Engine::Error("No level view has been found: the level's area must load before it is played.");
    }
    return *view;
}

}  // namespace

Engine::Task<> FindLevelViewCommand::Execute() {
    LevelViewProvider->FindLevelView();
    return Engine::CompletedTask();
}

Engine::Task<> ApplyLevelSettingsCommand::Execute() {
    LevelMainView& view = CurrentView(*LevelViewProvider);
    // With areas loaded as scenes, the area's own scene is the active one.
    co_await view.GetSettingsTuner().ApplyLevelSettings(LevelProvider->GetCurrentLevel(),
                                                        Engine::World::Current().GetActiveScene());
}

Engine::Task<> CreatePlayerCommand::Execute() {
    CurrentView(*LevelViewProvider).CreatePlayer();
    co_await PrepareWeapons();
}

// This is no coroutine: the check runs at the call, and the weapon selector's own task is handed
// back, so Execute ends only once Init has.
Engine::Task<> CreatePlayerCommand::PrepareWeapons() {
    PlayerCharacterView* player = CurrentView(*LevelViewProvider).GetPlayer();
    if (player == nullptr) {
        throw Engine::Error("The level's player was not created.");
    }
    return player->GetWeaponSelector().Init();
}

Engine::Task<> InitializePointsCommand::Execute() {
    return CurrentView(*LevelViewProvider).InitializePoints();
}

Engine::Task<> StartLevelCommand::Execute() {
    CurrentView(*LevelViewProvider).StartLevel();
    return Engine::CompletedTask();
}

Engine::Task<> PreloadMeteorCommand::Execute() {
    // The load goes on without anyone waiting; the loader keeps the template until it releases everything.
    [[maybe_unused]] const Engine::Task<Engine::Template<PlayerWeapon>> load =
        PlayerWeaponsLoader->LoadWeapon(meteorWeaponId);
    return Engine::CompletedTask();
}

Engine::Task<> ReleaseWeaponAndStatesCommand::Execute() {
    PlayerWeaponsLoader->ReleaseAll();
    EffectStateLoader->ReleaseAll();
    EnemyLoader->ReleaseAll();
    return Engine::CompletedTask();
}

bool ShowLevelCompletedWindow::VipRewardedIsRequired() const {
    // Levels 5 and 10 leave 0 and get the reward window; level 7 leaves 2 and gets the usual one.
    return LevelProvider->GetCurrentLevelNumber() % 5 == 0;
}

Engine::Task<> ShowLevelCompletedWindow::Execute() {
    return VipRewardedIsRequired() ? CreateVipWindow() : CreateLevelCompletedWindow();
}

Engine::Task<> ShowLevelCompletedWindow::CreateVipWindow() {
    UiBuilder->CreateWindow<WeaponRewardWindow>(Framework::UiRootType::Local);
    return Engine::CompletedTask();
}

Engine::Task<> ShowLevelCompletedWindow::CreateLevelCompletedWindow() {
    UiBuilder->CreateWindow<LevelCompletedWindow>(Framework::UiRootType::Local);
    return Engine::CompletedTask();
}

}  // namespace Kestrova::Vortane::Game
