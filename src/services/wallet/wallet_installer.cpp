/*
 * Wires the wallet module into the container and adds its component types to the type registry.
 * The money factory is owned by the container but also reachable through the static MoneyExt, so a
 * second bound object ties that publication to the container's life.
 */
#include "services/wallet/wallet_installer.h"

#include "engine/inject/signal_bus.h"
#include "engine/scene/type_registry.h"
#include "framework/ui/icons.h"
#include "services/wallet/backpack.h"
#include "services/wallet/wallet.h"
#include "services/wallet/wallet_debug.h"
#include "services/wallet/wallet_views.h"

namespace Kestrova::Vortane::Services {
namespace {

/// Prepares nothing: the wallet receives its accounts when the save is applied.
class Initializer final : public Framework::IModuleInitializer {
public:
    void Prepare() override {}
};

/// Withdraws the published money factory when the container that owns it is torn down, so that no later
/// application reaches it.
class MoneyFactoryPublication final : public Engine::IDisposable {
public:
    // Constructing the object is what publishes the factory; it keeps a plain pointer and owns
    // nothing.
    explicit MoneyFactoryPublication(MoneyFactory& factory) : factory(&factory) { MoneyExt::SetFactory(&factory); }
    void Dispose() override {
        // Withdraws only its own factory. If another container has published one since, clearing
        // the pointer would take that one away.
        if (MoneyExt::GetFactory() == factory) {
            MoneyExt::SetFactory(nullptr);
        }
    }

private:
    MoneyFactory* factory;
};

}  // namespace

std::unique_ptr<Framework::IModuleInitializer> WalletInstaller::GetModuleInitializer() {
    return std::make_unique<Initializer>();
}

void WalletInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<Wallet, IWallet, ISaveableOf<WalletSave>, ISaveable>();
    container.Bind<IBackpack>().To<Backpack>();
    container.Bind<IAccountFactory>().To<StrangeAccountFactory>();
    auto factory = std::make_unique<MoneyFactory>();
    // Must come before the move below, which empties the local pointer. The factory itself stays
    // at the same address, so the pointer kept here remains valid.
    auto publication = std::make_unique<MoneyFactoryPublication>(*factory);
    container.Bind<MoneyFactory>().FromInstance(std::move(factory));
    container.Bind<MoneyFactoryPublication>().FromInstance(std::move(publication));
    // These two Resolve calls run during installation, so the signal bus and the icon sets must
    // already be bound by then.
    container.Resolve<Engine::SignalBus>().DeclareSignal<TransactionCompleted>();
    container.Resolve<Framework::Icons>().Register<WalletIcons>();
}

void AddWalletTypes(Engine::TypeRegistry& registry) {
    registry.Add<CurrencyIndicator>()
        .Add<PriceIndicator>()
        .Add<WalletIcons>()
        .Add<WalletDebug>()
        .Add<CurrencyDebugLine>()
        .Add<DebugCurrencyIndicator>();
}

}  // namespace Kestrova::Vortane::Services
