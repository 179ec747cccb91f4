#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "services/configuration/configurable.h"
#include "services/currencies/money.h"
#include "services/saves/save_model.h"
#include "services/saves/saveable.h"

namespace Kestrova::Vortane::Services {

enum class TransactionType { Received = 0, Spend = 1 };

/// One change of an account: why, which way, and by how much (negative when spent).
struct Transaction {
    std::string Info;
    TransactionType Type = TransactionType::Received;
    Services::Amount Amount;
};

/// Fired after every change of an account, with the account's state after it.
struct TransactionCompleted {
    const ICurrencyType* Type = nullptr;
    /// The balance after the change.
    Amount Value;
    Amount TotalSpent;
    Services::Transaction Transaction;
};

/// One account as the section "Wallet" stores it.
struct AccountSave {
    static void Describe(Engine::TypeBuilder<AccountSave>& type) {
        type.Field("currency", &AccountSave::Type)
            .Field("amount", &AccountSave::Amount)
            .Field("spent", &AccountSave::Spent);
    }

    /// The currency's name.
    std::string Type;
    double Amount = 0.0;
    double Spent = 0.0;
};

/// The section "Wallet": every account, in the wallet's order.
struct WalletSave final : ISaveComponent {
    static constexpr std::string_view SectionName = "Wallet";
    static void Describe(Engine::TypeBuilder<WalletSave>& type) { type.Field("accounts", &WalletSave::Accounts); }

    std::vector<AccountSave> Accounts;
};

/// The balance of one currency and the total ever spent from it.
class Account {
public:
    static void Describe(Engine::TypeBuilder<Account>& type) { type.Inject(&Account::signalBus); }

    Account(const ICurrencyType& currency, int amount) : currency(&currency), amount(amount) {}
    /// Throws CurrencyNotFoundError when the record's currency is not registered with the factory.
    Account(const AccountSave& save, const MoneyFactory& factory);

    const ICurrencyType& GetCurrency() const { return *currency; }
    Amount GetAmount() const { return amount; }
    Amount GetSpent() const { return spent; }

    /// Both throw Error for money of another currency and then change nothing.
    void Add(const Money& money, std::string_view info);
    /// Does not check the balance: the wallet does that first.
    void Spend(const Money& money, std::string_view info);
    bool CanSpent(Amount wanted) const { return wanted <= amount; }
    AccountSave ToSave() const;

private:
    void CheckCurrency(const Money& money) const;
    void Announce(std::string_view info, TransactionType type, Amount change);

    Engine::Injected<Engine::SignalBus> signalBus;
    const ICurrencyType* currency;
    Amount amount;
    Amount spent = 0;
};

class IAccountFactory {
public:
    virtual ~IAccountFactory() = default;
    virtual std::unique_ptr<Account> Create(const ICurrencyType& currency, int amount) = 0;
    virtual std::unique_ptr<Account> Create(const AccountSave& saveModel) = 0;
};

/// Makes accounts with their collaborators filled from the container.
class StrangeAccountFactory final : public IAccountFactory {
public:
    static void Describe(Engine::TypeBuilder<StrangeAccountFactory>& type) {
        type.Inject(&StrangeAccountFactory::container);
    }

    std::unique_ptr<Account> Create(const ICurrencyType& currency, int amount) override;
    std::unique_ptr<Account> Create(const AccountSave& saveModel) override;

private:
    Engine::Injected<Engine::Container> container;
};

/// The starting accounts of a first start, by currency name, in the value's order.
struct WalletDefaults {
    static void Describe(Engine::TypeBuilder<WalletDefaults>& type) {
        type.Field("currencies", &WalletDefaults::Currencies);
    }

    std::vector<std::pair<std::string, int>> Currencies;
};

/// The wallet's configuration, filled from "wallet_defaults" at start-up.
class WalletConfig final {
public:
    static void DescribeConfig(ConfigurableBuilder<WalletConfig>& type);

    /// None until filled.
    std::optional<WalletDefaults> Defaults;
};

enum class WalletSaveLogic { DoNotSave = 0, SaveOnlyAfterSpent = 1, AlwaysSave = 2 };

/// The player's money: one account per currency. Every change carries a reason and fires TransactionCompleted.
class IWallet {
public:
    virtual ~IWallet() = default;
    virtual WalletSaveLogic GetSaveLogic() const = 0;
    virtual void SetSaveLogic(WalletSaveLogic logic) = 0;
    /// 0 for a currency without an account, which stays without one.
    virtual Amount GetAmountOf(const ICurrencyType& currency) const = 0;
    /// Null for a currency without an account.
    virtual Account* GetAccount(const ICurrencyType& currency) = 0;
    virtual void Add(const Money& money, std::string_view info) = 0;
    /// Creates no account.
    virtual bool CanSpend(const Money& money) const = 0;
    /// Opens the account when it is missing, even when nothing can be spent.
    virtual bool TrySpend(const Money& money, std::string_view info) = 0;
};

/// The wallet, saved in the section "Wallet". It asks for no save of its own unless its save logic says so; its
/// section goes with every save of the file. A saved account whose currency is not registered is logged and carried
/// over unchanged, in its place, so that neither it nor the accounts after it are lost.
class Wallet final : public SaveableComponent<WalletSave>, public IWallet {
public:
    static void Describe(Engine::TypeBuilder<Wallet>& type) {
        type.Base<SaveableComponent<WalletSave>>()
            .Inject(&Wallet::accountFactory)
            .Inject(&Wallet::config)
            .Inject(&Wallet::moneyFactory);
    }

    WalletSaveLogic GetSaveLogic() const override { return saveLogic; }
    void SetSaveLogic(WalletSaveLogic logic) override { saveLogic = logic; }
    Amount GetAmountOf(const ICurrencyType& currency) const override;
    Account* GetAccount(const ICurrencyType& currency) override;
    void Add(const Money& money, std::string_view info) override;
    bool CanSpend(const Money& money) const override;
    bool TrySpend(const Money& money, std::string_view info) override;

    std::shared_ptr<WalletSave> Serialize() override;
    void Deserialize(const WalletSave& save, Engine::UtcTime lastSaveTime) override;

protected:
    /// Throws Error when "wallet_defaults" was found nowhere.
    std::shared_ptr<WalletSave> PrepareInitialSave() override;

private:
    const Account* Find(const ICurrencyType& currency) const;
    Account& FindOrOpen(const ICurrencyType& currency);
    void TrySave(TransactionType change);

    Engine::Injected<IAccountFactory> accountFactory;
    Engine::Injected<WalletConfig> config;
    Engine::Injected<MoneyFactory> moneyFactory;
    WalletSaveLogic saveLogic = WalletSaveLogic::DoNotSave;
    /// In the order in which they were opened or loaded.
    std::vector<std::unique_ptr<Account>> accounts;
    /// Saved accounts of currencies that are not registered, each with its place among the accounts written back.
    std::vector<std::pair<std::size_t, AccountSave>> unknownAccounts;
};

}  // namespace Kestrova::Vortane::Services
