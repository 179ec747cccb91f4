/*
 * Builds the wallet's debug page and runs its lines. The page makes one line per currency the
 * money factory knows. A line's buttons change the wallet directly, and its label follows through
 * TransactionCompleted instead of being told by the line. Init has to run before Start on a line,
 * because the key of the stored amount contains the currency name that Init sets.
 */
#include "services/wallet/wallet_debug.h"

#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/scene/world.h"

namespace Kestrova::Vortane::Services {

void DebugCurrencyIndicator::Start() {
    signalBus->Subscribe<TransactionCompleted>(this, &DebugCurrencyIndicator::OnAccountChanged);
    if (currency != nullptr) {
        // The signal fires only on a change, so the handler is called once by hand to show the
        // opening balance. It reads just the type and the value, hence the 0 and the empty
        // transaction.
        OnAccountChanged(TransactionCompleted{currency, wallet->GetAmountOf(*currency), 0, {}});
    }
}

void DebugCurrencyIndicator::OnAccountChanged(const TransactionCompleted& transaction) {
    // Changes of every currency arrive here and are told apart by the address of the type, not by
    // its name.
    if (transaction.Type != currency || !counter) {
        return;
    }
    counter->SetText(Engine::Format("{0} : {1}", currency->GetName(), transaction.Value.ToString()));
}

void DebugCurrencyIndicator::Destroyed() {
    signalBus->Unsubscribe<TransactionCompleted>(this, &DebugCurrencyIndicator::OnAccountChanged);
}

void CurrencyDebugLine::Init(const ICurrencyType& currency) {
    currencyType = &currency;
    currencyName = std::string(currency.GetName());
    if (currencyIndicator) {
        currencyIndicator->Init(currency);
    }
}

void CurrencyDebugLine::Start() {
    Engine::StoredSettings& settings = Engine::Application::Current().GetSettings();
    // The setter writes the amount back, so on a first start the default of 5000 also becomes the
    // stored value.
    SetCurrentInputAmount(settings.GetInt(GetKey(), StartDefaultValue));
    if (field) {
        // The listener holds a Ref, not a bare this, and does nothing once the line is gone.
        field->onEndEdit.AddListener([self = Engine::Ref<CurrencyDebugLine>(*this)](const std::string& text) {
            if (CurrencyDebugLine* line = self.Get()) {
                line->OnEndEdit(text);
            }
        });
    }
}

void CurrencyDebugLine::SetCurrentInputAmount(int amount) {
    currentInputAmount = amount;
    Engine::Application::Current().GetSettings().SetInt(GetKey(), amount);
    if (field) {
        // Setting the text without notifying keeps this write from coming back as if the user had
        // typed it.
        field->SetTextWithoutNotify(Engine::Format("{0}", amount));
    }
}

void CurrencyDebugLine::OnEndEdit(const std::string& text) {
    const std::optional<int> parsed = Engine::ParseInt(text);
    if (!parsed) {
        throw Engine::Error(Engine::Format("\"{0}\" is not a whole number of 32 bits.", text));
    }
    // An entry of "-20" is stored and shown as 0, so neither button is handed a negative amount
    // from the field.
    SetCurrentInputAmount(std::max(*parsed, 0));
}

void CurrencyDebugLine::Add() {
    wallet->Add(Money(*currencyType, currentInputAmount), GetKey());
}

void CurrencyDebugLine::Retrieve() {
    wallet->TrySpend(Money(*currencyType, currentInputAmount), GetKey());
}

void WalletDebug::Start() {
    currencyTypes = moneyFactory->GetCurrencies();
    Engine::Object& page = GetObject();
    if (!IsAnyCurrencies()) {
        // The page sits between two objects of its own, which go with it.
        if (Engine::Object* parent = page.GetParent()) {
            // Both neighbours are looked up before anything is destroyed, while the indices still
            // hold. A page at index 2 of 4 takes 3 and 1 with it; one at index 0 has no previous.
            const auto index = static_cast<std::size_t>(page.GetSiblingIndex());
            Engine::Object* next = index + 1 < parent->GetChildCount() ? &parent->GetChild(index + 1) : nullptr;
            Engine::Object* previous = index > 0 ? &parent->GetChild(index - 1) : nullptr;
            for (Engine::Object* neighbour : {next, previous}) {
                if (neighbour != nullptr) {
                    Engine::Destroy(*neighbour);
                }
            }
        }
        Engine::Destroy(page);
        return;
    }
    for (const ICurrencyType* currency : currencyTypes) {
        CurrencyDebugLine& line = linePrefab.Instantiate({.parent = &page});
        line.Init(*currency);
        walletDebugLines.emplace_back(line);
    }
    if (panelRect) {
        const Engine::RectTransform* templateRect = linePrefab.GetRoot().GetComponent<Engine::RectTransform>();
        const float lineHeight = templateRect != nullptr ? templateRect->GetSize().y : 0.0F;
        const Engine::Vector2 size = panelRect->GetSizeDelta();
        // The panel grows by the template's height per line: three lines of 40 turn a height of
        // 100 into 220. A template without a RectTransform adds nothing.
        panelRect->SetSizeDelta({size.x, size.y + (lineHeight * static_cast<float>(walletDebugLines.size()))});
    }
}

}  // namespace Kestrova::Vortane::Services
