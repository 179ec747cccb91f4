#pragma once

#include "framework/commands/sequencer.h"
#include "framework/core/module_installer.h"

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Framework {

/// The module "Game.Flow": the splash, the wait for the game's start, GameSceneLoaded and the chain of StartApp,
/// whose steps come from the application's list, since later modules add theirs to it.
class GameFlowInstaller final : public ModuleInstaller, public AutoInstalledModule {
public:
    GameFlowInstaller() = default;
    explicit GameFlowInstaller(CommandList startAppCommands) : startAppCommands(std::move(startAppCommands)) {}

    std::string GetName() const override { return "Game.Flow"; }
    std::unique_ptr<IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;

private:
    CommandList startAppCommands;
};

/// Adds the described types of the scene flow, for data to name.
void AddFlowTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
