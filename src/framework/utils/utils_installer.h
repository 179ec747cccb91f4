#pragma once

#include "framework/core/module_installer.h"

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Framework {

/// The module "Nimbrel.Utils": the routine runner and the application's events, each on an object of its own that
/// is made when first asked for.
class UtilsInstaller final : public ModuleInstaller, public AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Utils"; }

protected:
    void InstallBindings() override;
};

/// Adds the described types of the utilities, for data to name.
void AddUtilsTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
