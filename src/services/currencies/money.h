#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/errors.h"
#include "services/currencies/amount.h"
#include "services/currencies/currency.h"

namespace Kestrova::Vortane::Services {

/// An amount of one currency.
class Money {
public:
    Money(const ICurrencyType& type, Amount amount) : type(&type), amount(amount) {}

    /// The registered single instance of the currency.
    const ICurrencyType& GetType() const { return *type; }
    Amount GetAmount() const { return amount; }

private:
    const ICurrencyType* type;
    Amount amount;
};

/// What has a price; the price indicator shows it.
class IHasPrice {
public:
    virtual ~IHasPrice() = default;
    virtual Money GetPrice() const = 0;
};

/// A currency that was asked for by class or by name but never registered.
class CurrencyNotFoundError : public Engine::Error {
public:
    using Engine::Error::Error;
};

/// The currencies in use: turns a currency class, its instance or its name into Money, and refuses the currencies
/// that were not registered.
class MoneyFactory {
public:
    /// A class or a name registered twice is an Error.
    template <class T>
    void Register() {
        Register(std::type_index(typeid(T)), T::SingleInstance());
    }

    /// Throws CurrencyNotFoundError, listing the registered names, for a name that is not registered.
    const ICurrencyType& TypeOf(std::string_view name) const;

    template <class T>
    Money Create(Amount amount) const {
        return Money(Find(std::type_index(typeid(T))), amount);
    }
    Money Create(std::string_view name, Amount amount) const { return Money(TypeOf(name), amount); }
    /// The currency must be the single instance of a registered class.
    Money Create(const ICurrencyType& currency, Amount amount) const;

    /// The registered currencies in registration order.
    const std::vector<const ICurrencyType*>& GetCurrencies() const { return ordered; }

    [[noreturn]] void ThrowNotFound() const;

private:
    void Register(std::type_index type, const ICurrencyType& instance);
    const ICurrencyType& Find(std::type_index type) const;

    std::map<std::type_index, const ICurrencyType*> currencies;
    std::map<std::string, const ICurrencyType*, std::less<>> currenciesByName;
    std::vector<const ICurrencyType*> ordered;
};

/// The application's one MoneyFactory, which the wallet module publishes while it runs, so that any code can make
/// money from an amount and a currency.
class MoneyExt {
public:
    /// Null until the wallet module publishes its factory, and again after it is gone.
    static MoneyFactory* GetFactory();
    static void SetFactory(MoneyFactory* factory);

    static Money Of(Amount amount, const ICurrencyType& currency) { return Factory().Create(currency, amount); }
    template <class T>
    static Money Of(Amount amount) {
        return Factory().Create<T>(amount);
    }

private:
    /// Throws Error while no factory is published.
    static MoneyFactory& Factory();
};

}  // namespace Kestrova::Vortane::Services
