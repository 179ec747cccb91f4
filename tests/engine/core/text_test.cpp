/*
 * Checks how values become text and how text becomes values again: formatting, splitting, number
 * parsing, ASCII case and trimming, and the conversion between UTF-8 and UTF-16. Tables pair an
 * input with its exact result, and lists of bad input must be refused as a whole. The results must
 * not depend on the global locale, which one test changes for a short time and then restores.
 */
#include "engine/core/text.h"

#include <locale>

#include <gtest/gtest.h>

#include "engine/core/errors.h"

namespace Engine {
namespace {

// The gap between 0 and 4 leaves the value 2 without a name, so that formatting it has to fall
// back to the number.
enum class Mood { Calm, Angry = 4 };

/// A decimal comma, as several languages write it.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(Format, WritesBooleansFloatsAndEnumerationsInTheProjectsForm) {
    // Floating-point values without a fraction keep ".0", unless they are written with an
    // exponent, as 1e+20 is. Width and alignment apply to the word for a boolean, so {1:>5} pads
    // True to five places.
    const std::pair<std::string, std::string> cases[] = {
        {Format("{0}", true), "True"},
        {Format("{0}/{1}", false, true), "False/True"},
        {Format("{0}", 1.0F), "1.0"},
        {Format("{0}", 0.25), "0.25"},
        {Format("{0}", 0.1F), "0.1"},
        {Format("{0}", -0.0), "-0.0"},
        {Format("{0}", 123456.0F), "123456.0"},
        {Format("{0}", 1e20), "1e+20"},
        {Format("{0}", Mood::Angry), "Angry"},
        {Format("{0}", static_cast<Mood>(2)), "2"},
        {Format("{1} {0} {1}", "a", std::string("b")), "b a b"},
        {Format("{0:.2f}|{1:>5}", 1.0F / 3.0F, true), "0.33| True"},
        {Format("{{{0}}}", 7), "{7}"},
        {ToText(2.5), "2.5"},
        {ToText(-17), "-17"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(Format, IgnoresTheLocale) {
    // The locale takes ownership of the facet, so it needs no delete. Code that followed the
    // global locale would now write 1,5 and refuse to read 1.5.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(Format("{0} {1}", 1.5F, 2.25), "1.5 2.25");
    EXPECT_EQ(ParseFloat("1.5"), 1.5F);
    std::locale::global(previous);
}

TEST(Format, RefusesMalformedFormatsNamingThem) {
    // With a single integer argument these are an unclosed brace, an index without an argument, an
    // unknown type letter and a lone closing brace. Format must throw and quote the format, while
    // TryFormat returns nullopt.
    for (const std::string_view format : {"{0", "{1}", "{0:q}", "}"}) {
        try {
            (void)Format(format, 1);
            ADD_FAILURE() << format;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(format), std::string::npos) << error.what();
        }
        EXPECT_EQ(TryFormat(format, 1), std::nullopt);
    }
}

TEST(Split, KeepsEmptyParts) {
    // A text with n separators gives n + 1 parts, so even an empty text gives one empty part. That
    // is what lets Join restore the exact original.
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"a,,b", {"a", "", "b"}}, {"", {""}}, {",", {"", ""}}, {"a", {"a"}}, {"a,b,", {"a", "b", ""}},
    };
    for (const auto& [text, parts] : cases) {
        EXPECT_EQ(Split(text, ','), parts) << text;
        EXPECT_EQ(Join(parts, ","), text);
    }
}

TEST(Parse, TakesOnlyTextThatIsWhollyANumber) {
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_EQ(ParseInt("-7"), -7);
    EXPECT_EQ(ParseInt("+7"), 7);
    // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would
    // return a different number.
    EXPECT_EQ(ParseInt64("9007199254740993"), 9007199254740993);
    EXPECT_EQ(ParseFloat("1e3"), 1000.0F);
    EXPECT_EQ(ParseDouble("-0.125"), -0.125);
    // One leading sign is allowed, but not alone or doubled. 2147483648 is one more than the
    // largest int and must be refused instead of wrapping round.
    for (const std::string_view bad : {"", " 1", "1 ", "1x", "0x10", "+", "+-1", "--1", "1.5", "2147483648"}) {
        EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
    }
    // 1e40 is beyond the largest float and must give nullopt, not infinity.
    for (const std::string_view bad : {"", "1,5", "1.5f", "1e", "1e40", "."}) {
        EXPECT_EQ(ParseFloat(bad), std::nullopt) << bad;
    }
}

TEST(Text, ChangesCaseAndTrimsAsciiOnly) {
    // The letter outside ASCII keeps its case, because its UTF-8 bytes are passed through
    // unchanged.
    EXPECT_EQ(ToLower("MiXeD Ä1"), "mixed Ä1");
    EXPECT_TRUE(EqualsIgnoreCase("Hello", "hELLO"));
    EXPECT_FALSE(EqualsIgnoreCase("Hello", "Hell"));
    EXPECT_EQ(Trim(" \t\r\n a b \n"), "a b");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Utf16, RoundTripsEveryPlaneAndRefusesBrokenInput) {
    const std::string text = "a\u00E9\u20AC\U0001F600";
    const std::string bytes = ToUtf16Le(text);
    // U+1F600 lies beyond 16 bits and becomes the surrogates D83D and DE00, low byte first. The
    // length of 10 is given because the text contains zero bytes: three characters of 2 bytes and
    // one of 4.
    EXPECT_EQ(bytes, std::string("a\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE", 10));
    EXPECT_EQ(FromUtf16Le(bytes), text);

    // In order: a byte that UTF-8 does not use, a sequence cut short, an overlong form, an encoded
    // surrogate and a code point above 10FFFF.
    for (const std::string_view bad : {"\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(IsUtf8(bad));
        EXPECT_THROW((void)ToUtf16Le(bad), Error);
    }
    // An odd number of bytes, a high surrogate without its partner and a low surrogate that comes
    // first. The lengths are explicit because the last text starts with a zero byte.
    for (const std::string_view bad :
         {std::string_view("a"), std::string_view("\x3D\xD8", 2), std::string_view("\x00\xDE\x41\x00", 4)}) {
        EXPECT_THROW((void)FromUtf16Le(bad), Error);
    }
}

}  // namespace
}  // namespace Engine
