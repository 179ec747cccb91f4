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
#include <vector>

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
/// value without a name. The signatures are read at run time, once: reading them while compiling costs more than
/// everything else a typical source file does.
template <auto V>
const char* EnumSignature() {
    return __PRETTY_FUNCTION__;
}

/// The enumerator's name in a signature, or empty for a value without one.
std::string_view NameInSignature(std::string_view signature);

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

    struct Names {
        /// The name of every candidate value, empty where it has none.
        std::array<std::string_view, size> names;
        /// The named values in ascending order.
        std::vector<E> values;
    };

    template <std::size_t... I>
    static Names Make(std::index_sequence<I...>) {
        Names made{{NameInSignature(EnumSignature<At(I)>())...}, {}};
        for (std::size_t i = 0; i < size; ++i) {
            if (!made.names[i].empty()) {
                made.values.push_back(At(i));
            }
        }
        return made;
    }

    static const Names& Get() {
        static const Names names = Make(std::make_index_sequence<size>());
        return names;
    }
};

}  // namespace Detail

/// The name of the enumerator of that value, or empty if it has none or lies outside EnumRange.
template <class E>
    requires std::is_enum_v<E>
std::string_view EnumName(E value) {
    using Table = Detail::EnumTable<E>;
    const auto number = static_cast<long long>(static_cast<typename Table::Underlying>(value));
    if (number < Table::min || number > Table::max) {
        return {};
    }
    return Table::Get().names[static_cast<std::size_t>(number - Table::min)];
}

/// The value of an exact, case-sensitive name.
template <class E>
    requires std::is_enum_v<E>
std::optional<E> EnumFromName(std::string_view name) {
    using Table = Detail::EnumTable<E>;
    const auto& names = Table::Get().names;
    for (std::size_t i = 0; i < Table::size; ++i) {
        if (!name.empty() && names[i] == name) {
            return Table::At(i);
        }
    }
    return std::nullopt;
}

/// Every named value in ascending order.
template <class E>
    requires std::is_enum_v<E>
std::span<const E> EnumValues() {
    return Detail::EnumTable<E>::Get().values;
}

}  // namespace Engine
