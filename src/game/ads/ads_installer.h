#pragma once

#include <memory>
#include <string>

#include "framework/core/module_installer.h"

namespace Kestrova::Vortane::Game {

/// The module "Nimbrel.Advertising": the advertising facade with its history, capping, no-ads flag and interstitial
/// switch, and the ad signals. The mediation below the facade (the provider contracts, its initializer and its revenue
/// tracker) is bound apart, by whoever supplies it.
class AdvertisingInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Advertising"; }
    /// Offers the developer a switch of the interstitials and buttons that show and hide the banner.
    std::unique_ptr<Framework::IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;
};

}  // namespace Kestrova::Vortane::Game
