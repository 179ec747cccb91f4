/*
 * Keeps the registered currencies and makes Money only from those. Registration fills three views
 * of the same instances: by class, by name and in order. Creation looks a currency up in the first
 * two, and a failed lookup uses the third to list the known names. MoneyExt reaches one such
 * factory through a shared pointer, which must be set before Of is called.
 */
#include "services/currencies/money.h"

#include <atomic>

#include "engine/core/text.h"

namespace Kestrova::Vortane::Services {
namespace {

std::atomic<MoneyFactory*> published = nullptr;

}  // namespace

void MoneyFactory::Register(std::type_index type, const ICurrencyType& instance) {
    const std::string name(instance.GetName());
    // Both keys are tested before anything is inserted, so a refused registration leaves all three
    // collections unchanged.
    if (currencies.contains(type) || currenciesByName.contains(name)) {
        throw Engine::Error(Engine::Format(
            "The currency \"{0}\" is registered already: register each currency class and name once.", name));
    }
    currencies.emplace(type, &instance);
    currenciesByName.emplace(name, &instance);
    ordered.push_back(&instance);
}

const ICurrencyType& MoneyFactory::TypeOf(std::string_view name) const {
    const auto found = currenciesByName.find(name);
    if (found == currenciesByName.end()) {
        ThrowNotFound();
    }
    return *found->second;
}

const ICurrencyType& MoneyFactory::Find(std::type_index type) const {
    const auto found = currencies.find(type);
    if (found == currencies.end()) {
        ThrowNotFound();
    }
    return *found->second;
}

Money MoneyFactory::Create(const ICurrencyType& currency, Amount amount) const {
    // The lookup uses the object's dynamic class, then compares addresses: a second Coin object
    // fails here even though Coin is registered, while an unregistered class already throws
    // CurrencyNotFoundError inside Find.
    if (&Find(std::type_index(typeid(currency))) != &currency) {
        throw Engine::Error("You should only use the reference to ICurrencyType provided by SingleInstance property.");
    }
    return Money(currency, amount);
}

void MoneyFactory::ThrowNotFound() const {
    std::vector<std::string> names;
    names.reserve(ordered.size());
    for (const ICurrencyType* currency : ordered) {
        names.push_back(Engine::Format("\"{0}\"", currency->GetName()));
    }
    throw CurrencyNotFoundError(
        Engine::Format("No such currency found. Try these: {0}, or add new currency using Register method.",
                       Engine::Join(names, ", ")));
}

MoneyFactory* MoneyExt::GetFactory() {
    return published.load();
}

void MoneyExt::SetFactory(MoneyFactory* factory) {
    // Only the pointer is stored, without ownership: the publisher must withdraw it with null
    // before the factory is destroyed.
    published.store(factory);
}

MoneyFactory& MoneyExt::Factory() {
    // One load serves both the test and the result, so a concurrent SetFactory cannot slip a null
    // in between.
    MoneyFactory* factory = published.load();
    if (factory == nullptr) {
        throw Engine::Error("No money factory is published: install the wallet module before making money.");
    }
    return *factory;
}

}  // namespace Kestrova::Vortane::Services
