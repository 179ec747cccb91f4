/*
 * Builds the wallet and backpack in a bare container, without an application or scene, for tests
 * that need only the services. The constructor binds the services, registers the currencies,
 * starts the container and then listens for transactions, so a test can act at once and inspect
 * the recorded signals and save requests.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "services/currencies/test_currencies.h"
#include "services/wallet/backpack.h"
#include "services/wallet/wallet.h"

namespace Kestrova::Vortane::Services::Testing {

/// A currency that the fixture never registers.
class Pearl final : public CurrencyType<Pearl> {
public:
    std::string_view GetName() const override { return "Pearl"; }
};

// Stands in for the real scheduler: it writes nothing and only counts how often a save was asked
// for.
class CountingScheduler final : public ISaveScheduler {
public:
    void ScheduleSave() override { ++requests; }
    int requests = 0;
};

/// The wallet and the backpack as the wallet module binds them, with the coin and the fire crystal registered, the
/// given defaults and every TransactionCompleted kept.
struct WalletFixture {
    // The defaults only go into the configuration; accounts stay unopened until PrepareInitial
    // runs. Passing std::nullopt gives a configuration without defaults.
    explicit WalletFixture(std::optional<WalletDefaults> defaults = WalletDefaults{
                               {{"Coin", 100}, {"CrystalFire", 0}}}) {
        container.Bind<Engine::SignalBus>();
        container.Bind<ISaveScheduler>().FromInstance(scheduler);
        container.Bind<ISaveablesRegistry>().To<SaveablesRegistry>();
        auto config = std::make_unique<WalletConfig>();
        config->Defaults = std::move(defaults);
        container.Bind<WalletConfig>().FromInstance(std::move(config));
        // One binding serves all four types, so money the backpack moves through the interface
        // shows up in GetWallet.
        container.Bind<Wallet, IWallet, ISaveableOf<WalletSave>, ISaveable>();
        container.Bind<IBackpack>().To<Backpack>();
        container.Bind<IAccountFactory>().To<StrangeAccountFactory>();
        container.Bind<MoneyFactory>().FromInstance(factory);
        factory.Register<Coin>();
        factory.Register<CrystalFire>();
        // This pointer is shared by the whole process, so the fixture built last supplies the
        // factory.
        MoneyExt::SetFactory(&factory);
        container.Start();
        auto& bus = container.Resolve<Engine::SignalBus>();
        bus.DeclareSignal<TransactionCompleted>();
        // The signal is declared before it is subscribed to. The handler captures this, so the
        // fixture must stay where it was built.
        bus.Subscribe<TransactionCompleted>(
            [this](const TransactionCompleted& signal) { transactions.push_back(signal); });
    }
    ~WalletFixture() { MoneyExt::SetFactory(nullptr); }

    Wallet& GetWallet() { return container.Resolve<Wallet>(); }
    IBackpack& GetBackpack() { return container.Resolve<IBackpack>(); }
    static Money Coins(Amount amount) { return Money(Coin::SingleInstance(), amount); }
    static Money Fire(Amount amount) { return Money(CrystalFire::SingleInstance(), amount); }

    // Declared before the container, the factory and the scheduler outlive it on destruction.
    MoneyFactory factory;
    CountingScheduler scheduler;
    Engine::Container container;
    std::vector<TransactionCompleted> transactions;
};

}  // namespace Kestrova::Vortane::Services::Testing
