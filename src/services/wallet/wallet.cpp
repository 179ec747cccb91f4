/*
 * Holds the accounts by currency, turns them into save records and back, and reports each movement
 * as a TransactionCompleted signal. Wallet finds or opens the account and lets it change its
 * amounts, and only then does TrySave decide whether to schedule a save. Records whose currency is
 * not registered stay out of the accounts but are kept with their place, so that Serialize can
 * write them back. Currencies are compared by address, not by name.
 */
#include "services/wallet/wallet.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Kestrova::Vortane::Services {

Account::Account(const AccountSave& save, const MoneyFactory& factory)
    : currency(&factory.TypeOf(save.Type)), amount(save.Amount), spent(save.Spent) {}

void Account::CheckCurrency(const Money& money) const {
    if (&money.GetType() != currency) {
        throw Engine::Error(Engine::Format("Can not operate with currency of type {0}. Account currency type: {1}",
                                           money.GetType().GetName(), currency->GetName()));
    }
}

void Account::Add(const Money& money, std::string_view info) {
    CheckCurrency(money);
    amount = amount + money.GetAmount();
    Announce(info, TransactionType::Received, money.GetAmount());
}

void Account::Spend(const Money& money, std::string_view info) {
    CheckCurrency(money);
    amount = amount - money.GetAmount();
    spent = spent + money.GetAmount();
    // The signal carries the state after the change and a signed change: spending 30 of 100
    // reports amount 70, spent raised by 30 and a change of -30.
    Announce(info, TransactionType::Spend, -static_cast<double>(money.GetAmount()));
}

void Account::Announce(std::string_view info, TransactionType type, Amount change) {
    signalBus->Fire(TransactionCompleted{currency, amount, spent, Transaction{std::string(info), type, change}});
}

AccountSave Account::ToSave() const {
    return {std::string(currency->GetName()), static_cast<double>(amount), static_cast<double>(spent)};
}

std::unique_ptr<Account> StrangeAccountFactory::Create(const ICurrencyType& currency, int amount) {
    auto account = std::make_unique<Account>(currency, amount);
    container->Inject(*account);
    return account;
}

std::unique_ptr<Account> StrangeAccountFactory::Create(const AccountSave& saveModel) {
    auto account = std::make_unique<Account>(saveModel, container->Resolve<MoneyFactory>());
    // The constructor from a record leaves signalBus unset, and Announce needs it, so the
    // injection comes before the account is handed out.
    container->Inject(*account);
    return account;
}

void WalletConfig::DescribeConfig(ConfigurableBuilder<WalletConfig>& type) {
    type.JsonProperty("Defaults", &WalletConfig::Defaults, {.Key = "wallet_defaults"});
}

const Account* Wallet::Find(const ICurrencyType& currency) const {
    const auto found = std::ranges::find_if(
        accounts, [&](const std::unique_ptr<Account>& account) { return &account->GetCurrency() == &currency; });
    return found != accounts.end() ? found->get() : nullptr;
}

Account& Wallet::FindOrOpen(const ICurrencyType& currency) {
    if (Account* account = GetAccount(currency)) {
        return *account;
    }
    accounts.push_back(accountFactory->Create(currency, 0));
    return *accounts.back();
}

Amount Wallet::GetAmountOf(const ICurrencyType& currency) const {
    // Asking opens no account, unlike adding or spending, so a mere question does not add a record
    // to the save.
    const Account* account = Find(currency);
    return account != nullptr ? account->GetAmount() : Amount(0);
}

Account* Wallet::GetAccount(const ICurrencyType& currency) {
    return const_cast<Account*>(Find(currency));
}

void Wallet::Add(const Money& money, std::string_view info) {
    FindOrOpen(money.GetType()).Add(money, info);
    TrySave(TransactionType::Received);
}

bool Wallet::CanSpend(const Money& money) const {
    return money.GetAmount() <= GetAmountOf(money.GetType());
}

bool Wallet::TrySpend(const Money& money, std::string_view info) {
    // Opens an account of 0 even when the spending is then refused, so the next save holds a
    // record for it.
    Account& account = FindOrOpen(money.GetType());
    if (!account.CanSpent(money.GetAmount())) {
        return false;
    }
    account.Spend(money, info);
    TrySave(TransactionType::Spend);
    return true;
}

void Wallet::TrySave(TransactionType change) {
    // With SaveOnlyAfterSpent, income alone schedules nothing here and reaches the file with the
    // next save asked for elsewhere or by a spending.
    if (saveLogic == WalletSaveLogic::AlwaysSave ||
        (saveLogic == WalletSaveLogic::SaveOnlyAfterSpent && change == TransactionType::Spend)) {
        ScheduleSave();
    }
}

std::shared_ptr<WalletSave> Wallet::PrepareInitialSave() {
    // PrepareInitial calls this before Deserialize clears anything, so the throw leaves the
    // accounts as they were.
    if (!config->Defaults) {
        throw Engine::Error(
            "The wallet has no defaults for a first start: ship the configuration value \"wallet_defaults\".");
    }
    auto save = std::make_shared<WalletSave>();
    for (const auto& [name, amount] : config->Defaults->Currencies) {
        save->Accounts.push_back({name, static_cast<double>(amount), 0.0});
    }
    return save;
}

std::shared_ptr<WalletSave> Wallet::Serialize() {
    auto save = std::make_shared<WalletSave>();
    for (const std::unique_ptr<Account>& account : accounts) {
        save->Accounts.push_back(account->ToSave());
    }
    // The positions ascend, so each unknown account lands where it was read among those before it.
    for (const auto& [position, record] : unknownAccounts) {
        // A save of gold, ruby, silver, opal with ruby and opal unknown keeps the places 1 and 3:
        // gold, silver becomes gold, ruby, silver and then gold, ruby, silver, opal. An account
        // opened since then follows opal. The min keeps the iterator within the vector.
        save->Accounts.insert(
            save->Accounts.begin() + static_cast<std::ptrdiff_t>(std::min(position, save->Accounts.size())), record);
    }
    return save;
}

void Wallet::Deserialize(const WalletSave& save, Engine::UtcTime /*lastSaveTime*/) {
    accounts.clear();
    unknownAccounts.clear();
    for (const AccountSave& record : save.Accounts) {
        // The place of an unknown record among the accounts written back, where a repeated currency holds one.
        const std::size_t place = accounts.size() + unknownAccounts.size();
        try {
            std::unique_ptr<Account> account = accountFactory->Create(record);
            // A second account of one currency takes the place of the first, as a dictionary's entry would.
            const auto same = std::ranges::find_if(accounts, [&](const std::unique_ptr<Account>& held) {
                return &held->GetCurrency() == &account->GetCurrency();
            });
            // The replacement keeps the first one's position and takes the later one's amounts:
            // gold 10 and then gold 25 leave one account of 25, counted once in `place`.
            if (same != accounts.end()) {
                *same = std::move(account);
            } else {
                accounts.push_back(std::move(account));
            }
        } catch (const CurrencyNotFoundError& error) {
            Engine::Log::Error(
                "The saved account of \"{0}\" is kept as it is, since that currency is not registered: {1}",
                record.Type, error.what());
            // Only CurrencyNotFoundError is handled per record; another exception leaves
            // Deserialize with just the records loaded so far.
            unknownAccounts.emplace_back(place, record);
        }
    }
}

}  // namespace Kestrova::Vortane::Services
