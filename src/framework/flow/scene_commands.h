#pragma once

#include <string>

#include "engine/scene/injected.h"
#include "framework/commands/command.h"
#include "framework/flow/splash.h"
#include "framework/utils/coroutine_provider.h"

namespace Kestrova::Vortane::Framework {

/// Unloads every open scene but "Loader" and "Splash", one after the other, then loads `scene` beside them and
/// makes it the active scene, looking every 0.1 s of game time whether the load is done. A scene that was made
/// active while it loaded (its own checker does so as it starts) is left as it is, so that the switch does not
/// take the active scene back from a scene that the game opened since. `unlock` may be empty.
Engine::Routine SwitchScene(Engine::CoroutineOwner& owner, std::string scene, std::function<void()> unlock);

/// Switches to its scene on the routine runner, so that the switch outlives the scenes it unloads. A blocking
/// switch holds its chain until the scene is active.
class SwitchSceneCommand : public LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<SwitchSceneCommand>& type) {
        type.Inject(&SwitchSceneCommand::coroutineProvider);
    }

protected:
    virtual std::string GetScene() const = 0;
    virtual bool GetBlockExecution() const { return true; }
    void Run() override;

private:
    Engine::Injected<ICoroutineProvider> coroutineProvider;
};

/// The last step of start-up: "Game", holding the chain until it is active.
class SwitchToGameCommand final : public SwitchSceneCommand {
public:
    static void Describe(Engine::TypeBuilder<SwitchToGameCommand>& type) { type.Base<SwitchSceneCommand>(); }

protected:
    std::string GetScene() const override;
};

/// "Game", without waiting for it.
class StartGameSceneLoadingCommand final : public SwitchSceneCommand {
public:
    static void Describe(Engine::TypeBuilder<StartGameSceneLoadingCommand>& type) { type.Base<SwitchSceneCommand>(); }

protected:
    std::string GetScene() const override;
    bool GetBlockExecution() const override { return false; }
};

/// Unloads "Game" and holds the chain until it has gone.
class UnloadGameSceneCommand final : public LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<UnloadGameSceneCommand>& type) {
        type.Inject(&UnloadGameSceneCommand::coroutineProvider);
    }

protected:
    void Run() override;

private:
    Engine::Injected<ICoroutineProvider> coroutineProvider;
};

/// Finds the splash view among the open scenes.
class InitSplashCommand final : public Command {
public:
    static void Describe(Engine::TypeBuilder<InitSplashCommand>& type) { type.Inject(&InitSplashCommand::splash); }
    Engine::Task<> Execute() override;

private:
    Engine::Injected<ISplash> splash;
};

/// Removes the splash in 0.9 s, holding the chain until the view says it has gone.
class RemoveSplashCommand final : public LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<RemoveSplashCommand>& type) { type.Inject(&RemoveSplashCommand::splash); }

protected:
    void Run() override;

private:
    Engine::Injected<ISplash> splash;
};

/// Waits until the asset catalogue has read the keys and labels of the content.
class InitializeAddressablesCommand final : public Command {
public:
    Engine::Task<> Execute() override;
};

}  // namespace Kestrova::Vortane::Framework
