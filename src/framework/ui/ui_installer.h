#pragma once

#include "framework/core/module_installer.h"

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Framework {

/// The module "Nimbrel.Ui": the builder of windows and the registry of icon sets, one each for the application,
/// bound under their own types, so that later modules register their sets while they install.
class UiInstaller final : public ModuleInstaller, public AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Ui"; }

protected:
    void InstallBindings() override;
};

/// Adds the described types of the windows and faders, for data to name.
void AddUiTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
