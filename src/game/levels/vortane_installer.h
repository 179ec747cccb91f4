#pragma once

#include <memory>
#include <string>

#include "framework/core/module_installer.h"

namespace Kestrova::Vortane::Game {

/// The module "Game.Vortane", the game's own, installed last. Its start-up step registers the game's currencies
/// before the saved wallet and the wallet defaults name them.
class VortaneInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Game.Vortane"; }
    Framework::Priority GetPriority() const override { return Framework::Priority::Low; }
    std::unique_ptr<Framework::IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;
};

}  // namespace Kestrova::Vortane::Game
