#pragma once

#include "engine/async/task.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"

namespace Kestrova::Vortane::Framework {
class UiBuilder;
}  // namespace Kestrova::Vortane::Framework

namespace Kestrova::Vortane::Game {

class IEffectStateLoader;
class ILevelProvider;
class IEnemyLoader;
class ILevelViewProvider;
class IPlayerWeaponsLoader;
class LevelMainView;

/// The id of the weapon that a level may hand out on the way, loaded ahead while the level is made.
inline constexpr const char* meteorWeaponId = "PW_Meteor";

/// Takes the main view of the area just loaded.
class FindLevelViewCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<FindLevelViewCommand>& type) {
        type.Inject(&FindLevelViewCommand::LevelViewProvider);
    }

    Engine::Task<> Execute() override;

    Engine::Injected<ILevelViewProvider> LevelViewProvider;
};

/// Gives the scene the look of the level just loaded, through its area's settings tuner.
class ApplyLevelSettingsCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<ApplyLevelSettingsCommand>& type) {
        type.Inject(&ApplyLevelSettingsCommand::LevelViewProvider).Inject(&ApplyLevelSettingsCommand::LevelProvider);
    }

    Engine::Task<> Execute() override;

    Engine::Injected<ILevelViewProvider> LevelViewProvider;
    Engine::Injected<ILevelProvider> LevelProvider;
};

/// Creates the level's player at its start point, then waits for its weapons to be made.
class CreatePlayerCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<CreatePlayerCommand>& type) {
        type.Inject(&CreatePlayerCommand::LevelViewProvider);
    }

    Engine::Task<> Execute() override;
    Engine::Task<> PrepareWeapons();

    Engine::Injected<ILevelViewProvider> LevelViewProvider;
};

/// Waits for every point of the level to make its enemies.
class InitializePointsCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<InitializePointsCommand>& type) {
        type.Inject(&InitializePointsCommand::LevelViewProvider);
    }

    Engine::Task<> Execute() override;

    Engine::Injected<ILevelViewProvider> LevelViewProvider;
};

/// Sends the player to the level's first point.
class StartLevelCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<StartLevelCommand>& type) {
        type.Inject(&StartLevelCommand::LevelViewProvider);
    }

    Engine::Task<> Execute() override;

    Engine::Injected<ILevelViewProvider> LevelViewProvider;
};

/// Starts loading the meteor weapon and goes on at once.
class PreloadMeteorCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<PreloadMeteorCommand>& type) {
        type.Inject(&PreloadMeteorCommand::PlayerWeaponsLoader);
    }

    Engine::Task<> Execute() override;

    Engine::Injected<IPlayerWeaponsLoader> PlayerWeaponsLoader;
};

/// Gives back the weapons, the effect states and the enemies loaded for the level that ended.
class ReleaseWeaponAndStatesCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<ReleaseWeaponAndStatesCommand>& type) {
        type.Inject(&ReleaseWeaponAndStatesCommand::PlayerWeaponsLoader)
            .Inject(&ReleaseWeaponAndStatesCommand::EffectStateLoader)
            .Inject(&ReleaseWeaponAndStatesCommand::EnemyLoader);
    }

    Engine::Task<> Execute() override;

    Engine::Injected<IPlayerWeaponsLoader> PlayerWeaponsLoader;
    Engine::Injected<IEffectStateLoader> EffectStateLoader;
    Engine::Injected<IEnemyLoader> EnemyLoader;
};

/// Opens the result window of the level just completed: the weapon reward on every fifth level, else the usual one.
class ShowLevelCompletedWindow final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<ShowLevelCompletedWindow>& type) {
        type.Inject(&ShowLevelCompletedWindow::UiBuilder).Inject(&ShowLevelCompletedWindow::LevelProvider);
    }

    Engine::Task<> Execute() override;
    /// Every fifth level offers a weapon in place of the usual result; the level number is still that of the level
    /// just completed, since it moves on only once the result is taken.
    bool VipRewardedIsRequired() const;
    Engine::Task<> CreateVipWindow();
    Engine::Task<> CreateLevelCompletedWindow();

    Engine::Injected<Framework::UiBuilder> UiBuilder;
    Engine::Injected<ILevelProvider> LevelProvider;
};

}  // namespace Kestrova::Vortane::Game
