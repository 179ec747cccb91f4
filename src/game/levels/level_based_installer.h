#pragma once

#include <memory>
#include <string>

#include "framework/core/module_installer.h"

namespace Engine {
class Container;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// The module "Game.LevelBased", the level framework: which level comes next, the state of the running level and
/// the count of its attempts, and the signals of a level's life. It installs before the game's own module.
class LevelBasedInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Game.LevelBased"; }
    std::unique_ptr<Framework::IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;

private:
    /// The thirteen chains of a level's life.
    static void BindChains(Engine::Container& container);
};

}  // namespace Kestrova::Vortane::Game
