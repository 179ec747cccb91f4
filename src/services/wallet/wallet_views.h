#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_assets.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "framework/flow/game_scene.h"
#include "services/wallet/wallet.h"

namespace Kestrova::Vortane::Services {

/// Shows one currency's balance, counting to every new balance over 0.2 s, once the game scene has loaded.
class CurrencyIndicator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CurrencyIndicator>& type) {
        type.Field("currencyName", &CurrencyIndicator::currencyName)
            .Field("counter", &CurrencyIndicator::counter)
            .Inject(&CurrencyIndicator::signalBus)
            .Inject(&CurrencyIndicator::wallet)
            .Inject(&CurrencyIndicator::gameStartedAwaiter);
    }

    void OnGameStart();
    void OnAccountChanged(const TransactionCompleted& transaction);
    void UpdateValue(double amount);
    double GetShownValue() const { return value; }

    /// A currency's name, such as "Coin".
    std::string currencyName;
    Engine::Ref<Engine::Text> counter;

protected:
    void Start() override;
    void Destroyed() override;

private:
    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Injected<IWallet> wallet;
    Engine::Injected<Framework::GameStartedAwaiter> gameStartedAwaiter;
    double value = 0.0;
    const ICurrencyType* currency = nullptr;
    Engine::Tween count;
};

/// Colours a price label green when the wallet can pay it and red when it cannot, and writes the price followed by
/// "$". The price comes from a component on the same object that has one.
class PriceIndicator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PriceIndicator>& type) {
        type.Field("text", &PriceIndicator::text).Inject(&PriceIndicator::wallet);
    }

    Engine::Color ColorByPrice(const Money& price) const;

    Engine::Ref<Engine::Text> text;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Injected<IWallet> wallet;
    const IHasPrice* priceComponent = nullptr;
};

/// The icons of the currencies by name, registered with the icon sets as "Ui/Icons/WalletIcons".
class WalletIcons final : public Engine::Asset {
public:
    struct TypedIcon {
        static void Describe(Engine::TypeBuilder<TypedIcon>& type) {
            type.Field("type", &TypedIcon::type).Field("icon", &TypedIcon::icon);
        }

        /// A currency's name.
        std::string type;
        std::shared_ptr<const Engine::Texture> icon;
    };

    static void Describe(Engine::TypeBuilder<WalletIcons>& type) { type.Field("icons", &WalletIcons::icons); }

    /// The first entry of the currency's name; an Error when there is none.
    std::shared_ptr<const Engine::Texture> IconByType(const ICurrencyType& currency) const;

    std::vector<TypedIcon> icons;
};

}  // namespace Kestrova::Vortane::Services
