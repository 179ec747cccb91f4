/*
 * Brings the wallet up to date in two separate ways. One class asks whether an account exists and
 * gives absent ones their default amount. The other gathers required amounts from the defaults and
 * the passed levels into one list, then compares each with the balance and adds the shortfall.
 * Neither records what it gave: each run judges by the wallet as it stands.
 */
#include "game/crafting/currency_fetchers.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/common/crystal_pickables.h"
#include "game/common/level.h"
#include "game/common/level_configs.h"

namespace Kestrova::Vortane::Game {
namespace {

// Sums repeated ids into one entry, so that the wallet is compared with the full total: a default
// of 2 and two passed levels with the same crystal make 4.
void AddTo(MissingCurrenciesFetcher::RequiredAmounts& amounts, const std::string& id, int amount) {
    const auto found = std::ranges::find(amounts, id, &std::pair<std::string, int>::first);
    if (found != amounts.end()) {
        found->second += amount;
    } else {
        amounts.emplace_back(id, amount);
    }
}

}  // namespace

void NewCurrenciesFetcher::FetchDefaults() {
    if (!walletConfig->Defaults) {
        return;
    }
    for (const auto& [id, amount] : walletConfig->Defaults->Currencies) {
        TryFetchCurrency(id, amount, Info);
    }
}

void NewCurrenciesFetcher::TryFetchCurrency(std::string_view currencyId, int defaultAmount, std::string_view info) {
    const Services::ICurrencyType& currency = moneyFactory->TypeOf(currencyId);
    // The account's existence decides, not its balance: one that has been spent down to zero is
    // not refilled here.
    if (wallet->GetAccount(currency) != nullptr) {
        return;
    }
    Engine::Log::Warning("Fetching new currency type. Id: {0}, amount: {1}.", currencyId, defaultAmount);
    wallet->Add(Services::Money(currency, defaultAmount), info);
}

void MissingCurrenciesFetcher::FetchMissingCurrencies() {
    RequiredAmounts amounts;
    AddRequiredWalletDefaultsTo(amounts);
    AddRequiredLevelCurrenciesTo(amounts);
    FetchMissingCurrencies(amounts, Info);
}

void MissingCurrenciesFetcher::AddRequiredWalletDefaultsTo(RequiredAmounts& amounts) const {
    if (!walletConfig->Defaults) {
        return;
    }
    for (const auto& [id, amount] : walletConfig->Defaults->Currencies) {
        AddTo(amounts, id, amount);
    }
}

void MissingCurrenciesFetcher::AddRequiredLevelCurrenciesTo(RequiredAmounts& amounts) const {
    const int current = levelProvider->GetCurrentLevelNumber();
    // The current level is not passed yet, so at level 4 this looks at 1, 2 and 3, and at level 1
    // at none.
    for (int number = 1; number < current; ++number) {
        const OrderedLevel& ordered = levelBasedConfigs->LevelsOrder.GetLevelOrder(number);
        // Relies on the order of the enum's values: the first type above Main ends the whole
        // count, not just this level's turn.
        if (ordered.OrderType > OrderedLevelType::Main) {
            break;
        }
        const auto& configs = levelBasedConfigs->LevelConfigs;
        const auto config = std::ranges::find(configs, ordered.LevelId, &LevelConfig::LevelId);
        // A level without a configuration or a crystal adds nothing, but the count goes on.
        if (config == configs.end() || !crystalPickableProvider->HasCrystalOn(config->LevelId)) {
            continue;
        }
        AddTo(amounts, crystalPickableProvider->GetCrystalIdFor(config->LevelId), 1);
    }
}

void MissingCurrenciesFetcher::FetchMissingCurrencies(const RequiredAmounts& amounts, std::string_view info) {
    // Every id is looked up first, so that one unknown id leaves the wallet as it was.
    for (const auto& [id, amount] : amounts) {
        static_cast<void>(moneyFactory->TypeOf(id));
    }
    for (const auto& [id, amount] : amounts) {
        TryFetchRequiredCurrency(id, amount, info);
    }
}

void MissingCurrenciesFetcher::TryFetchRequiredCurrency(std::string_view currencyId, int requiredAmount,
                                                        std::string_view info) {
    const Services::ICurrencyType& currency = moneyFactory->TypeOf(currencyId);
    const Services::Account* account = wallet->GetAccount(currency);
    // An absent account counts as zero. With 4 required, a balance of 3 gets 1 more, while 4 or 6
    // gets nothing, and a surplus is not taken back.
    const Services::Amount missing =
        Services::Amount(requiredAmount) - (account != nullptr ? account->GetAmount() : Services::Amount(0));
    if (missing <= Services::Amount(0)) {
        return;
    }
    Engine::Log::Warning("Fetching required currency. Id: {0}, amount required: {1}, missing amount: {2}.", currencyId,
                         requiredAmount, missing.ToString());
    wallet->Add(Services::Money(currency, missing), info);
}

}  // namespace Kestrova::Vortane::Game
