#pragma once

#include "engine/async/task.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"
#include "game/common/level.h"
#include "game/common/level_configs.h"

namespace Kestrova::Vortane::Game {

class ILevelParentProvider;

// The steps of the level framework's chains that load, ready and unload a level, move on to the next one, wait
// before the result windows and hand over home.

/// Loads the current level's area through the level parent, waits the loading delay and fires LevelReadyToStart
/// with the current level. An area that cannot be loaded is logged, ends this chain and sends the player home.
class LoadLevelCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<LoadLevelCommand>& type) {
        type.Inject(&LoadLevelCommand::levelProvider)
            .Inject(&LoadLevelCommand::levelParentProvider)
            .Inject(&LoadLevelCommand::config)
            .Inject(&LoadLevelCommand::signalBus);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<ILevelProvider> levelProvider;
    Engine::Injected<ILevelParentProvider> levelParentProvider;
    Engine::Injected<LevelBasedConfigs> config;
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// Fires PrepareLevel for the current level and holds its chain until the level is ready to start: once the firing
/// of LevelReadyToStart has reached every subscriber and started its chain, so that the level's view is found
/// before the player is made. When the player is sent home first, the level will not start: the chain ends here.
class PrepareCurrentLevelCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<PrepareCurrentLevelCommand>& type) {
        type.Inject(&PrepareCurrentLevelCommand::levelProvider).Inject(&PrepareCurrentLevelCommand::signalBus);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<ILevelProvider> levelProvider;
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// Unloads the level's area and holds its chain until it has gone.
class UnloadLevelCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<UnloadLevelCommand>& type) {
        type.Inject(&UnloadLevelCommand::levelParentProvider);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<ILevelParentProvider> levelParentProvider;
};

/// The next level becomes current, and is saved.
class MoveToNextLevelCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<MoveToNextLevelCommand>& type) {
        type.Inject(&MoveToNextLevelCommand::levelProvider);
    }

protected:
    void Run() override { levelProvider->MoveToNext(); }

private:
    Engine::Injected<ILevelProvider> levelProvider;
};

/// Completes the level without playing it on: fires LevelCompleting.
class SkipLevelCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<SkipLevelCommand>& type) { type.Inject(&SkipLevelCommand::signalBus); }

protected:
    void Run() override;

private:
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// Holds its chain for the level-complete delay: seconds of real time, or one frame for 0 or less.
class WaitAfterLevelCompletingCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<WaitAfterLevelCompletingCommand>& type) {
        type.Inject(&WaitAfterLevelCompletingCommand::config);
    }

protected:
    void Run() override;

private:
    Engine::Injected<LevelBasedConfigs> config;
};

/// Holds its chain for the level-fail delay, as the completing one does.
class WaitBeforeLevelFailedCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<WaitBeforeLevelFailedCommand>& type) {
        type.Inject(&WaitBeforeLevelFailedCommand::config);
    }

protected:
    void Run() override;

private:
    Engine::Injected<LevelBasedConfigs> config;
};

/// Sends the player home after a level's end: fires SwitchingToHome, whose chain runs beside the steps after this
/// one, which it never delays.
class ProcessLevelEndedParametersCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<ProcessLevelEndedParametersCommand>& type) {
        type.Inject(&ProcessLevelEndedParametersCommand::signalBus);
    }

protected:
    void Run() override;

private:
    Engine::Injected<Engine::SignalBus> signalBus;
};

}  // namespace Kestrova::Vortane::Game
