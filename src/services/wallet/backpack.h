#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/async/event.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "services/currencies/money.h"

namespace Kestrova::Vortane::Services {

class IWallet;

/// The loot of the running level, held apart from the wallet until the level is completed. Kept in memory only.
class IBackpack {
public:
    virtual ~IBackpack() = default;
    /// Raised with the new total of the currency that changed.
    virtual Engine::Event<const Money&>& GetOnUpdate() = 0;
    virtual void Add(const Money& money) = 0;
    /// Opens an entry of 0 for a currency not touched yet.
    virtual Amount GetAmountOf(const ICurrencyType& currency) = 0;
    virtual bool HasAmountOf(const Money& money) = 0;
    virtual bool TrySpend(const Money& money) = 0;
    /// Every entry in the order in which its currency was first touched, entries of 0 too.
    virtual std::vector<Money> GetContent() = 0;
    /// Empties the backpack, moving the content into the wallet when asked; gives the content it had.
    virtual std::vector<Money> Refresh(bool applyContents) = 0;
};

class Backpack final : public IBackpack {
public:
    /// The reason of the wallet's additions from the backpack.
    static constexpr std::string_view Info = "Backpack";

    static void Describe(Engine::TypeBuilder<Backpack>& type) { type.Inject(&Backpack::wallet); }

    Engine::Event<const Money&>& GetOnUpdate() override { return onUpdate; }
    void Add(const Money& money) override;
    Amount GetAmountOf(const ICurrencyType& currency) override;
    bool HasAmountOf(const Money& money) override;
    bool TrySpend(const Money& money) override;
    std::vector<Money> GetContent() override;
    std::vector<Money> Refresh(bool applyContents) override;

private:
    Amount& EntryOf(const ICurrencyType& currency);
    void Announce(Amount amount, const ICurrencyType& currency);

    Engine::Injected<IWallet> wallet;
    Engine::Event<const Money&> onUpdate;
    std::vector<std::pair<const ICurrencyType*, Amount>> accounts;
};

}  // namespace Kestrova::Vortane::Services
