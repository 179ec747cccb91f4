/*
 * Converts between values and text, splits and joins strings, and translates between UTF-8 and
 * little-endian UTF-16. The numeric parsers share one template that accepts a text only as a whole
 * and otherwise gives nothing. IsUtf8 and ToUtf16Le both walk the text through ReadUtf8, so they
 * agree on what is well formed. Malformed input to the UTF-16 conversions, or to FormatArguments,
 * throws Error with advice on what to correct.
 */
#include "engine/core/text.h"

#include <charconv>
#include <system_error>

#include "engine/core/errors.h"

namespace Engine {
namespace {

template <std::floating_point T>
std::string ShortestText(T value) {
    std::string text = fmt::format("{}", value);
    // Marks whole numbers as floating point: 1 prints as "1.0". The 'e' leaves exponents alone,
    // and the 'n' does so for "nan" and "inf".
    if (text.find_first_of(".eEn") == std::string::npos) {
        text += ".0";
    }
    return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    // std::from_chars refuses a leading plus, so one is removed here. "+-5" keeps its plus and is
    // rejected.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    T value{};
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Requires that parsing stop at the very end, which rejects "12px". A number out of range sets
    // the error, so 2147483648 gives nothing as an int.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Bytes outside A to Z pass unchanged, which keeps multi-byte UTF-8 intact and the result
// independent of the locale.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Low byte first. The unit must be below 0x10000, so larger code points are split by the caller.
void AppendUtf16(std::string& bytes, std::uint32_t unit) {
    bytes += static_cast<char>(unit & 0xFFU);
    bytes += static_cast<char>(unit >> 8);
}

// Expects a valid code point and does not check it. 0x20AC takes the three-byte branch and becomes
// E2 82 AC.
void AppendUtf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// Reads one code point at `position` and moves past it, or gives nothing for a malformed, overlong or surrogate
/// sequence.
std::optional<std::uint32_t> ReadUtf8(std::string_view text, std::size_t& position) {
    // The position must lie inside the text; both callers' loop conditions see to that.
    const auto lead = static_cast<unsigned char>(text[position]);
    int length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
        ++position;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1FU;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0FU;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07U;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes would be read.
    if (position + length > text.size()) {
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = code << 6 | (next & 0x3FU);
    }
    constexpr std::array<std::uint32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by sequence length: C0 80 decodes to 0, below the 0x80 that two bytes
    // must reach, and is refused as overlong.
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    // The position moves only on success, so after a failure it still marks the start of the bad
    // sequence.
    position += length;
    return code;
}

}  // namespace

std::string ToText(bool value) {
    return value ? "True" : "False";
}

std::string ToText(float value) {
    return ShortestText(value);
}

std::string ToText(double value) {
    return ShortestText(value);
}

namespace Detail {

std::string FormatArguments(std::string_view format, fmt::format_args arguments) {
    try {
        return fmt::vformat(format, arguments);
    } catch (const fmt::format_error& error) {
        // The faulty format goes in as an argument, so its braces are not interpreted a second
        // time.
        throw Error(Format("The format \"{0}\" cannot be filled in ({1}): fix its braces or the arguments given.",
                           format, error.what()));
    }
}

std::optional<std::string> TryFormatArguments(std::string_view format, fmt::format_args arguments) {
    try {
        return fmt::vformat(format, arguments);
    } catch (const fmt::format_error&) {
        return std::nullopt;
    }
}

}  // namespace Detail

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // At the last part `end` is npos and the count is huge, which substr cuts to what remains.
        // "a,,b" gives three parts, and an empty text gives one empty part.
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Separators go only between parts, so Join undoes Split when given the same separator.
        if (i > 0) {
            text += separator;
        }
        text += parts[i];
    }
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), LowerAscii);
    return lower;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Texts of different lengths are unequal, and letters beyond ASCII must match byte for byte.
    return std::ranges::equal(a, b, {}, LowerAscii, LowerAscii);
}

std::string Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

bool IsUtf8(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        if (!ReadUtf8(text, position)) {
            return false;
        }
    }
    return true;
}

std::string ToUtf16Le(std::string_view utf8) {
    std::string bytes;
    // Enough for any valid input: one UTF-8 byte gives at most two bytes of UTF-16.
    bytes.reserve(utf8.size() * 2);
    for (std::size_t position = 0; position < utf8.size();) {
        const std::size_t start = position;
        const std::optional<std::uint32_t> code = ReadUtf8(utf8, position);
        if (!code) {
            throw Error(Format("The text is not UTF-8 at byte {0}: convert it to UTF-8 before passing it.", start));
        }
        if (*code < 0x10000) {
            AppendUtf16(bytes, *code);
        } else {
            // Code points above 0xFFFF become a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
            // which gives D83D and DE00.
            AppendUtf16(bytes, 0xD800 + ((*code - 0x10000) >> 10));
            AppendUtf16(bytes, 0xDC00 + ((*code - 0x10000) & 0x3FF));
        }
    }
    return bytes;
}

std::string FromUtf16Le(std::string_view bytes) {
    if (bytes.size() % 2 != 0) {
        throw Error(
            Format("UTF-16 text needs an even number of bytes, not {0}: check that the data is whole.", bytes.size()));
    }
    const auto unit = [&](std::size_t index) {
        // The casts to unsigned char stop a byte of 0x80 or more from being sign-extended over the
        // other half.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index]) |
                                          static_cast<unsigned char>(bytes[index + 1]) << 8);
    };
    std::string text;
    // Only a starting size: a unit from 0x800 up takes three bytes, and the string then grows.
    text.reserve(bytes.size() / 2);
    for (std::size_t index = 0; index < bytes.size(); index += 2) {
        std::uint32_t code = unit(index);
        // The bounds test comes before the second unit is read; as the size is even, both of its
        // bytes are there.
        if (code >= 0xD800 && code <= 0xDBFF && index + 2 < bytes.size() && unit(index + 2) >= 0xDC00 &&
            unit(index + 2) <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(index + 2) - 0xDC00);
            // Skips the low surrogate in addition to the loop's own step, or it would be reported
            // as unpaired.
            index += 2;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            throw Error(
                Format("The UTF-16 text has an unpaired surrogate at byte {0}: check that the data is whole.", index));
        }
        AppendUtf8(text, code);
    }
    return text;
}

}  // namespace Engine
