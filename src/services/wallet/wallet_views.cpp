/*
 * Shows balances, prices and currency icons in the game's interface. CurrencyIndicator is driven
 * by signals: it waits for the game to start, turns its currency name into a type, subscribes, and
 * then animates towards each new balance. PriceIndicator instead asks for the price and the
 * wallet's answer on every update.
 */
#include "services/wallet/wallet_views.h"

#include "engine/core/text.h"

namespace Kestrova::Vortane::Services {

void CurrencyIndicator::Start() {
    // The indicator may be destroyed before the game starts, so the callback holds a Ref and
    // checks it.
    gameStartedAwaiter->ExecuteAfterGameStarted([self = Engine::Ref<CurrencyIndicator>(*this)] {
        if (CurrencyIndicator* indicator = self.Get()) {
            indicator->OnGameStart();
        }
    });
}

void CurrencyIndicator::OnGameStart() {
    const MoneyFactory* factory = MoneyExt::GetFactory();
    if (factory == nullptr) {
        throw Engine::Error("No money factory is published: install the wallet module before showing a currency.");
    }
    currency = &factory->TypeOf(currencyName);
    signalBus->Subscribe<TransactionCompleted>(this, &CurrencyIndicator::OnAccountChanged);
    // The shown value begins at 0, so an opening balance of 250 is counted up from 0.
    OnAccountChanged(TransactionCompleted{currency, wallet->GetAmountOf(*currency), 0, {}});
}

void CurrencyIndicator::OnAccountChanged(const TransactionCompleted& transaction) {
    if (transaction.Type != currency) {
        return;
    }
    // The old count has to end first, or two would write the same label. The new one starts from
    // the number last shown: a count from 100 to 200 cut off at 150 by a balance of 300 goes on
    // from 150.
    count.Kill(false);
    const double from = value;
    const double to = transaction.Value;
    count = Engine::Tween::Value(0.0F, 1.0F, 0.2F,
                                 [this, from, to](float step) { UpdateValue(from + ((to - from) * step)); })
                .SetEase(Engine::Ease::OutCubic)
                .SetTarget(*this)
                .OnComplete([this, to] {
                    // Sets the exact balance, since from + (to - from) can be off by a rounding
                    // error.
                    value = to;
                    if (counter) {
                        counter->SetText(Amount(to).ToString());
                    }
                });
}

void CurrencyIndicator::UpdateValue(double amount) {
    value = amount;
    if (counter) {
        counter->SetText(Amount(amount).ToString());
    }
}

void CurrencyIndicator::Destroyed() {
    signalBus->Unsubscribe<TransactionCompleted>(this, &CurrencyIndicator::OnAccountChanged);
}

void PriceIndicator::Start() {
    priceComponent = GetObject().GetComponent<IHasPrice>();
}

void PriceIndicator::Update() {
    // Without a price component or a label the update does nothing.
    if (priceComponent == nullptr || !text) {
        return;
    }
    const Money price = priceComponent->GetPrice();
    text->SetColor(ColorByPrice(price));
    text->SetText(price.GetAmount().ToString() + "$");
}

Engine::Color PriceIndicator::ColorByPrice(const Money& price) const {
    // CanSpend opens no account, so asking on every update leaves the wallet as it is.
    return wallet->CanSpend(price) ? Engine::Color(0.0F, 1.0F, 0.0F, 1.0F) : Engine::Color(1.0F, 0.0F, 0.0F, 1.0F);
}

std::shared_ptr<const Engine::Texture> WalletIcons::IconByType(const ICurrencyType& currency) const {
    for (const TypedIcon& entry : icons) {
        // Names must match exactly. A matching entry whose icon is not set returns null instead of
        // throwing.
        if (entry.type == currency.GetName()) {
            return entry.icon;
        }
    }
    throw Engine::Error(
        Engine::Format("WalletIcons has no icon of the currency \"{0}\": add one to its list.", currency.GetName()));
}

}  // namespace Kestrova::Vortane::Services
