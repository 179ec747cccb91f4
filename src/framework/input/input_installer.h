#pragma once

#include "framework/core/module_installer.h"

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Framework {

/// The module "Kestrova.Input": the pointer service, the hot-key registry and the joystick.
class InputInstaller final : public ModuleInstaller, public AutoInstalledModule {
public:
    std::string GetName() const override { return "Kestrova.Input"; }
    std::unique_ptr<IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;
};

/// Adds the described types of input, for data to name.
void AddInputTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
