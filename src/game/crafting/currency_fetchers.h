#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "services/currencies/money.h"
#include "services/wallet/wallet.h"

namespace Kestrova::Vortane::Game {

class ILevelProvider;
class ICrystalPickableProvider;
class LevelBasedConfigs;

/// Opens an account, with its default amount, for every currency of "wallet_defaults" that the wallet lacks (one
/// added to the defaults after the save was made).
class NewCurrenciesFetcher final {
public:
    static constexpr std::string_view Info = "Fetching default wallet values";

    static void Describe(Engine::TypeBuilder<NewCurrenciesFetcher>& type) {
        type.Inject(&NewCurrenciesFetcher::wallet)
            .Inject(&NewCurrenciesFetcher::moneyFactory)
            .Inject(&NewCurrenciesFetcher::walletConfig);
    }

    /// Throws CurrencyNotFoundError for a default that is no registered currency.
    void FetchDefaults();
    void TryFetchCurrency(std::string_view currencyId, int defaultAmount, std::string_view info);

private:
    Engine::Injected<Services::IWallet> wallet;
    Engine::Injected<Services::MoneyFactory> moneyFactory;
    Engine::Injected<Services::WalletConfig> walletConfig;
};

/// Tops the wallet up to what the player should own: the default amount of every default currency, and one of
/// each crystal that the levels already passed give, since crafting never spends them.
class MissingCurrenciesFetcher final {
public:
    static constexpr std::string_view Info = "Fetching former levels currency";
    /// Currency id to amount, in the order in which the ids were first required.
    using RequiredAmounts = std::vector<std::pair<std::string, int>>;

    static void Describe(Engine::TypeBuilder<MissingCurrenciesFetcher>& type) {
        type.Inject(&MissingCurrenciesFetcher::levelProvider)
            .Inject(&MissingCurrenciesFetcher::levelBasedConfigs)
            .Inject(&MissingCurrenciesFetcher::wallet)
            .Inject(&MissingCurrenciesFetcher::walletConfig)
            .Inject(&MissingCurrenciesFetcher::moneyFactory)
            .Inject(&MissingCurrenciesFetcher::crystalPickableProvider);
    }

    /// Throws CurrencyNotFoundError for a required id that is no registered currency, before anything is added.
    void FetchMissingCurrencies();
    void AddRequiredWalletDefaultsTo(RequiredAmounts& amounts) const;
    /// The passed levels of the tutorial and main orders: counting stops at the current level or at the first
    /// looped or random one.
    void AddRequiredLevelCurrenciesTo(RequiredAmounts& amounts) const;
    void FetchMissingCurrencies(const RequiredAmounts& amounts, std::string_view info);
    void TryFetchRequiredCurrency(std::string_view currencyId, int requiredAmount, std::string_view info);

private:
    Engine::Injected<ILevelProvider> levelProvider;
    Engine::Injected<LevelBasedConfigs> levelBasedConfigs;
    Engine::Injected<Services::IWallet> wallet;
    Engine::Injected<Services::WalletConfig> walletConfig;
    Engine::Injected<Services::MoneyFactory> moneyFactory;
    Engine::Injected<ICrystalPickableProvider> crystalPickableProvider;
};

}  // namespace Kestrova::Vortane::Game
