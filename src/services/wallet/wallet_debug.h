#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/wallet/wallet.h"

namespace Kestrova::Vortane::Services {

/// The label of a debug line: "Coin : 1.50k".
class DebugCurrencyIndicator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DebugCurrencyIndicator>& type) {
        type.Field("counter", &DebugCurrencyIndicator::counter)
            .Inject(&DebugCurrencyIndicator::signalBus)
            .Inject(&DebugCurrencyIndicator::wallet);
    }

    void Init(const ICurrencyType& currencyType) { currency = &currencyType; }
    void OnAccountChanged(const TransactionCompleted& transaction);

    Engine::Ref<Engine::Text> counter;

protected:
    void Start() override;
    void Destroyed() override;

private:
    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Injected<IWallet> wallet;
    const ICurrencyType* currency = nullptr;
};

/// One currency on the wallet's debug page: an amount, kept in the stored settings per currency, that its buttons add
/// to the wallet or take from it.
class CurrencyDebugLine final : public Engine::Component {
public:
    static constexpr int StartDefaultValue = 5000;

    static void Describe(Engine::TypeBuilder<CurrencyDebugLine>& type) {
        type.Field("currencyIndicator", &CurrencyDebugLine::currencyIndicator)
            .Field("field", &CurrencyDebugLine::field)
            .Inject(&CurrencyDebugLine::wallet)
            .Method("Add", &CurrencyDebugLine::Add)
            .Method("Retrieve", &CurrencyDebugLine::Retrieve);
    }

    /// The stored setting of the amount, and the reason of the line's changes: "DebugCurrency" and the name.
    std::string GetKey() const { return "DebugCurrency" + currencyName; }
    void Init(const ICurrencyType& currency);
    void Add();
    /// Nothing happens when the balance is too small.
    void Retrieve();
    /// Throws Error, changing nothing, for a text that is not a whole number of 32 bits; a negative one becomes 0.
    void OnEndEdit(const std::string& text);
    int GetCurrentInputAmount() const { return currentInputAmount; }
    /// Also stores and shows it.
    void SetCurrentInputAmount(int amount);

    Engine::Ref<DebugCurrencyIndicator> currencyIndicator;
    Engine::Ref<Engine::InputField> field;

protected:
    void Start() override;

private:
    Engine::Injected<IWallet> wallet;
    int currentInputAmount = 0;
    const ICurrencyType* currencyType = nullptr;
    std::string currencyName;
};

/// The wallet's page of the debug panel: one line per registered currency. Without currencies it removes itself
/// together with the two objects beside it.
class WalletDebug final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WalletDebug>& type) {
        type.Field("panelRect", &WalletDebug::panelRect)
            .Field("linePrefab", &WalletDebug::linePrefab)
            .Inject(&WalletDebug::moneyFactory);
    }

    bool IsAnyCurrencies() const { return !currencyTypes.empty(); }
    const std::vector<Engine::Ref<CurrencyDebugLine>>& GetLines() const { return walletDebugLines; }

    Engine::Ref<Engine::RectTransform> panelRect;
    Engine::Template<CurrencyDebugLine> linePrefab;

protected:
    void Start() override;

private:
    Engine::Injected<MoneyFactory> moneyFactory;
    std::vector<Engine::Ref<CurrencyDebugLine>> walletDebugLines;
    std::vector<const ICurrencyType*> currencyTypes;
};

}  // namespace Kestrova::Vortane::Services
