#pragma once

#include <memory>
#include <string>

#include "framework/core/module_installer.h"

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Services {

/// The module "Nimbrel.Wallet": the wallet, the level backpack, the account factory and the application's one
/// money factory, which it publishes for MoneyExt while the container lives; it declares TransactionCompleted and
/// registers the currencies' icons.
class WalletInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Wallet"; }
    std::unique_ptr<Framework::IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;
};

/// Adds the described types of the wallet's views and debug page, for data to name.
void AddWalletTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Services
