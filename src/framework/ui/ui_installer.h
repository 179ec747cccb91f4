#pragma once

#include "framework/core/module_installer.h"

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Framework {

/// The module "Nimbrel.Ui": the builder of windows, one for the application, bound under its own type.
class UiInstaller final : public ModuleInstaller, public AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Ui"; }

protected:
    void InstallBindings() override;
};

/// Adds the described types of the windows and faders, for data to name.
void AddUiTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
