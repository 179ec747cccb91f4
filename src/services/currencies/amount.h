#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Kestrova::Vortane::Services {

/// A quantity of a currency: coins, crystals, prices, rewards and balances.
class Amount {
public:
    /// The suffixes of the short text; index i stands for a factor of 1000 to the power i.
    static constexpr std::array<std::string_view, 16> Postfixes = {"",  "k",  "M",  "B",  "T",  "P",  "E",  "Z",
                                                                   "Y", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg"};

    constexpr Amount() = default;
    constexpr Amount(double value) : value(value) {}
    constexpr Amount(int value) : value(value) {}
    constexpr operator double() const { return value; }

    friend Amount operator+(Amount a, Amount b) { return a.value + b.value; }
    friend Amount operator-(Amount a, Amount b) { return a.value - b.value; }

    /// Not-a-number equals itself, so that an amount can be found again in a container.
    friend bool operator==(Amount a, Amount b) { return a.CompareTo(b) == 0; }
    /// A total order: not-a-number lies below every number.
    friend std::strong_ordering operator<=>(Amount a, Amount b) { return a.CompareTo(b) <=> 0; }
    int CompareTo(Amount other) const;

    /// Whole below 1000 ("999", "-12"), else two decimals and a suffix ("1.23k", "4.50M"); "Infinity" beyond the
    /// last suffix.
    std::string ToString() const;

private:
    double value = 0.0;
};

}  // namespace Kestrova::Vortane::Services

template <>
struct std::hash<Kestrova::Vortane::Services::Amount> {
    std::size_t operator()(Kestrova::Vortane::Services::Amount amount) const noexcept {
        return std::hash<double>{}(static_cast<double>(amount));
    }
};
