#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

/// The values among which the names of an enumeration are looked for. Specialise it to widen the range for one
/// enumeration: every value in it costs a little compile time.
template <class E>
struct EnumRange {
    static constexpr int min = -8;
    static constexpr int max = 128;
};

namespace Detail {

/// The compiler names the value in this function's signature: "... [V = Space::Kind::Name]", or "(Space::Kind)5" for a
/// value without a name.
template <auto V>
constexpr std::string_view EnumSignature() {
    return __PRETTY_FUNCTION__;
}

constexpr std::string_view NameInSignature(std::string_view signature) {
    const std::size_t start = signature.rfind("V = ");
    if (start == std::string_view::npos) {
        return {};
    }
    std::string_view value = signature.substr(start + 4);
    value = value.substr(0, value.find_first_of("];"));
    if (value.empty() || value.front() == '(' || value.front() == '-' ||
        (value.front() >= '0' && value.front() <= '9')) {
        return {};
    }
    const std::size_t scope = value.rfind("::");
    return scope == std::string_view::npos ? value : value.substr(scope + 2);
}

template <class E>
struct EnumTable {
    using Underlying = std::underlying_type_t<E>;
    static constexpr long long min =
        std::max<long long>(EnumRange<E>::min, static_cast<long long>(std::numeric_limits<Underlying>::min()));
    static constexpr long long max =
        std::min<long long>(EnumRange<E>::max, static_cast<long long>(std::numeric_limits<Underlying>::max()));
    static constexpr std::size_t size = static_cast<std::size_t>(max - min + 1);

    static constexpr E At(std::size_t index) {
        // A cast would be refused in a constant for an enumeration without a fixed type, outside the range of its
        // enumerators; the bits are allowed.
        return std::bit_cast<E>(static_cast<Underlying>(min + static_cast<long long>(index)));
    }

    template <std::size_t... I>
    static constexpr std::array<std::string_view, size> MakeNames(std::index_sequence<I...>) {
        return {NameInSignature(EnumSignature<At(I)>())...};
    }

    /// The name of every candidate value, empty where it has none.
    static constexpr std::array<std::string_view, size> names = MakeNames(std::make_index_sequence<size>());

    static constexpr std::size_t count = [] {
        std::size_t named = 0;
        for (const std::string_view name : names) {
            named += name.empty() ? 0 : 1;
        }
        return named;
    }();

    /// The named values in ascending order.
    static constexpr std::array<E, count> values = [] {
        std::array<E, count> result{};
        std::size_t next = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (!names[i].empty()) {
                result[next++] = At(i);
            }
        }
        return result;
    }();
};

}  // namespace Detail

/// The name of the enumerator of that value, or empty if it has none or lies outside EnumRange.
template <class E>
    requires std::is_enum_v<E>
constexpr std::string_view EnumName(E value) {
    using Table = Detail::EnumTable<E>;
    const auto number = static_cast<long long>(static_cast<typename Table::Underlying>(value));
    if (number < Table::min || number > Table::max) {
        return {};
    }
    return Table::names[static_cast<std::size_t>(number - Table::min)];
}

/// The value of an exact, case-sensitive name.
template <class E>
    requires std::is_enum_v<E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    using Table = Detail::EnumTable<E>;
    for (std::size_t i = 0; i < Table::size; ++i) {
        if (!name.empty() && Table::names[i] == name) {
            return Table::At(i);
        }
    }
    return std::nullopt;
}

/// Every named value in ascending order.
template <class E>
    requires std::is_enum_v<E>
constexpr std::span<const E> EnumValues() {
    return Detail::EnumTable<E>::values;
}

}  // namespace Engine
