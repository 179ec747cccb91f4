/*
 * Binds the splash and the game-start awaiter, declares the scene-loaded signal and ties the
 * StartApp signal to the configured commands, while a separate function registers the module's
 * component types.
 */
#include "framework/flow/game_flow_installer.h"

#include "engine/scene/type_registry.h"
#include "framework/commands/signal_commands.h"
#include "framework/core/app_context.h"
#include "framework/flow/asset_loading.h"
#include "framework/flow/game_scene.h"
#include "framework/flow/scene_commands.h"
#include "framework/flow/splash.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// Prepares nothing: the module's work is all in its bindings.
class GameFlowInitializer final : public IModuleInitializer {
public:
    void Prepare() override {}
};

}  // namespace

std::unique_ptr<IModuleInitializer> GameFlowInstaller::GetModuleInitializer() {
    return std::make_unique<GameFlowInitializer>();
}

void GameFlowInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<ISplash>().To<Splash>();
    container.Bind<GameStartedAwaiter>();
    // Resolved during installation, so the signal bus must already be bound when this module
    // installs.
    container.Resolve<Engine::SignalBus>().DeclareSignal<GameSceneLoaded>();
    auto chain = BindSignalToCommand<StartApp>(container);
    // Commands join the chain in the order of startAppCommands; an empty list adds none.
    for (const CommandType& type : startAppCommands) {
        chain.To(type);
    }
}

void AddFlowTypes(Engine::TypeRegistry& registry) {
    registry.Add<SimpleSplash>().Add<InitialSplash>().Add<GameSceneChecker>();
}

}  // namespace Kestrova::Vortane::Framework
