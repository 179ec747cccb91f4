#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/core/enum_names.h"

namespace Engine {

std::string ToText(bool value);
/// The shortest text that reads back as the same number, always with a point or an exponent: "1.0", "0.25", "1e+20".
std::string ToText(float value);
std::string ToText(double value);
template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string ToText(T value) {
    return fmt::format("{}", value);
}

namespace Detail {

/// Formats as "True" and "False" unless the format gives a specification of its own.
struct BoolArgument {
    bool value;
};

/// Formats in the shortest form of ToText unless the format gives a specification of its own.
template <class T>
struct FloatArgument {
    T value;
};

/// The form in which a value reaches fmt: the project's own texts for booleans, floats and enumerations.
template <class T>
decltype(auto) ToArgument(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return BoolArgument{value};
    } else if constexpr (std::floating_point<T>) {
        return FloatArgument<T>{value};
    } else if constexpr (std::is_enum_v<T>) {
        const std::string_view name = EnumName(value);
        return name.empty() ? ToText(static_cast<std::underlying_type_t<T>>(value)) : std::string(name);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string_view(value);
    } else {
        return value;
    }
}

std::string FormatArguments(std::string_view format, fmt::format_args arguments);
std::optional<std::string> TryFormatArguments(std::string_view format, fmt::format_args arguments);

template <class Result, class... Args>
Result FormatWith(Result (*formatter)(std::string_view, fmt::format_args), std::string_view format,
                  const Args&... args) {
    const std::tuple<decltype(ToArgument(args))...> arguments{ToArgument(args)...};
    return std::apply([&](const auto&... values) { return formatter(format, fmt::make_format_args(values...)); },
                      arguments);
}

}  // namespace Detail

/// Fills in a format read at run time, with places such as "{0}" or "{1:.2f}". Throws Error, naming the format, if
/// it is malformed or refers to a missing argument.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return Detail::FormatWith(&Detail::FormatArguments, format, args...);
}

/// Format that gives nothing instead of throwing.
template <class... Args>
std::optional<std::string> TryFormat(std::string_view format, const Args&... args) {
    return Detail::FormatWith(&Detail::TryFormatArguments, format, args...);
}

/// Keeps empty parts: "a,,b" gives three parts, and "" gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

/// The whole text must be the number, in the same notation in every locale; a leading "+" is allowed.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// Changes only the ASCII letters.
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Removes ASCII white space at both ends.
std::string Trim(std::string_view text);

/// Well-formed UTF-8, without overlong forms or surrogates.
bool IsUtf8(std::string_view text);
/// UTF-8 to UTF-16 code units, two bytes each with the low byte first, without a byte order mark. Throws Error for
/// text that is not UTF-8.
std::string ToUtf16Le(std::string_view utf8);
/// Throws Error for an odd number of bytes or an unpaired surrogate.
std::string FromUtf16Le(std::string_view bytes);

}  // namespace Engine

template <>
struct fmt::formatter<Engine::Detail::BoolArgument> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(Engine::Detail::BoolArgument argument, Context& context) const {
        return fmt::formatter<std::string_view>::format(argument.value ? "True" : "False", context);
    }
};

template <class T>
struct fmt::formatter<Engine::Detail::FloatArgument<T>> : fmt::formatter<T> {
    constexpr auto parse(fmt::format_parse_context& context) {
        shortest = context.begin() == context.end() || *context.begin() == '}';
        return fmt::formatter<T>::parse(context);
    }

    template <class Context>
    auto format(Engine::Detail::FloatArgument<T> argument, Context& context) const {
        if (shortest) {
            const std::string text = Engine::ToText(argument.value);
            return std::copy(text.begin(), text.end(), context.out());
        }
        return fmt::formatter<T>::format(argument.value, context);
    }

private:
    bool shortest = true;
};
