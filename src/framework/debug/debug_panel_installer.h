#pragma once

#include <memory>
#include <string>

#include "framework/core/module_installer.h"

namespace Kestrova::Vortane::Framework {

/// The module "Nimbrel.DebugPanel": the option registries, the panel's controllers and factory, the tab settings and
/// the modules' list, and the panel's own options (time scale, panel opacity, the button's visibility).
class DebugPanelInstaller final : public ModuleInstaller, public AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.DebugPanel"; }
    std::unique_ptr<IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;
};

}  // namespace Kestrova::Vortane::Framework
