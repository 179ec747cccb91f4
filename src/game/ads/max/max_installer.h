#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/module_installer.h"

namespace Kestrova::Vortane::Game {

/// The module "Nimbrel.Advertising.ApplovinMax": the facade's providers on the ad mediation, on the phones only.
class ApplovinMaxAdsInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Advertising.ApplovinMax"; }
    Framework::PlatformType GetSupportedPlatformType() const override { return Framework::PlatformType::Mobile; }
    /// Offers the developer a button that opens the mediation's debugger.
    std::unique_ptr<Framework::IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;
    std::vector<Framework::ModuleVerificationResult> FindModuleErrors() override;
};

}  // namespace Kestrova::Vortane::Game
