#pragma once

#include <string_view>

namespace Kestrova::Vortane::Services {

/// A currency. Its name is also its key in saves and configuration.
class ICurrencyType {
public:
    virtual ~ICurrencyType() = default;
    virtual std::string_view GetName() const = 0;
};

/// A currency class with exactly one instance that counts, its SingleInstance. Each currency class returns one
/// constant name: `class Coin final : public CurrencyType<Coin> { std::string_view GetName() const override ...`.
template <class T>
class CurrencyType : public ICurrencyType {
public:
    /// Made when the class is first used, and kept to the end of the run.
    static const T& SingleInstance() {
        static const T instance;
        return instance;
    }
};

/// A currency that nothing registers; it stands for one that is not known.
class UnknownCurrency final : public CurrencyType<UnknownCurrency> {
public:
    std::string_view GetName() const override { return "Unknown"; }
};

}  // namespace Kestrova::Vortane::Services
