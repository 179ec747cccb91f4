#pragma once

#include "framework/core/module_installer.h"

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Services {

/// The module "Nimbrel.Configs": the configuration cache, the local and the remote fetcher over the providers of
/// lowest and highest priority, the filling and one object of every configuration class of the code libraries.
class ConfigsModuleInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Configs"; }
    Framework::Priority GetPriority() const override { return Framework::Priority::High; }
    std::unique_ptr<Framework::IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;
    std::vector<Framework::ModuleVerificationResult> FindModuleErrors() override;
};

/// Adds the configuration's settings assets, which content names by type.
void AddConfigurationTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Services
