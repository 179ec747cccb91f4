/*
 * Keeps one total per currency in a list ordered by first touch. Questions and changes about one
 * currency go through EntryOf, so even HasAmountOf for a new currency opens an entry of 0, which
 * GetContent then lists. Refresh is the way to the wallet.
 */
#include "services/wallet/backpack.h"

#include <algorithm>

#include "services/wallet/wallet.h"

namespace Kestrova::Vortane::Services {

Amount& Backpack::EntryOf(const ICurrencyType& currency) {
    // Currencies are matched by address, so each must be one lasting object. The returned
    // reference holds only until the list grows or is cleared.
    const auto found = std::ranges::find(accounts, &currency, &std::pair<const ICurrencyType*, Amount>::first);
    if (found != accounts.end()) {
        return found->second;
    }
    return accounts.emplace_back(&currency, Amount(0)).second;
}

void Backpack::Announce(Amount amount, const ICurrencyType& currency) {
    if (onUpdate.CountListeners() > 0) {
        onUpdate.Raise(MoneyExt::Of(amount, currency));
    }
}

Amount Backpack::GetAmountOf(const ICurrencyType& currency) {
    return EntryOf(currency);
}

void Backpack::Add(const Money& money) {
    Amount& entry = EntryOf(money.GetType());
    entry = entry + money.GetAmount();
    Announce(entry, money.GetType());
}

bool Backpack::HasAmountOf(const Money& money) {
    return GetAmountOf(money.GetType()) >= money.GetAmount();
}

bool Backpack::TrySpend(const Money& money) {
    if (!HasAmountOf(money)) {
        return false;
    }
    Amount& entry = EntryOf(money.GetType());
    entry = entry - money.GetAmount();
    Announce(entry, money.GetType());
    return true;
}

std::vector<Money> Backpack::GetContent() {
    std::vector<Money> content;
    content.reserve(accounts.size());
    for (const auto& [currency, amount] : accounts) {
        content.push_back(MoneyExt::Of(amount, *currency));
    }
    return content;
}

std::vector<Money> Backpack::Refresh(bool applyContents) {
    std::vector<Money> content = GetContent();
    // Emptied before the wallet is fed, so listeners that look back find nothing left. With 30
    // coins held, the wallet gets 30 and the backpack's listeners hear 0.
    accounts.clear();
    if (applyContents) {
        for (const Money& money : content) {
            wallet->Add(money, Info);
            Announce(0, money.GetType());
        }
    }
    return content;
}

}  // namespace Kestrova::Vortane::Services
