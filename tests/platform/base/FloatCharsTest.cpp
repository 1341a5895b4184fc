// The C-library fallback behind FloatChars (the web build's) must read and write numbers exactly as
// the standard charconv does on this build.
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "platform/base/FloatChars.h"

namespace {
// `used` is a count of characters from the start of the text, so results of two separate parses
// can be compared.
struct Parsed {
    std::errc ec;
    std::size_t used;
    double value;
};

// Runs one of the two parsers on the same text. A failed parse may leave `value` at its starting
// number, so callers compare values only when `ec` reports success.
Parsed ParseWith(bool fallback, std::string_view text) {
    double value = -12345;
    const auto [ptr, ec] = fallback
                               ? detail::FloatFromCharsFallback(text.data(), text.data() + text.size(), value)
                               : std::from_chars(text.data(), text.data() + text.size(), value);
    return {ec, std::size_t(ptr - text.data()), value};
}

// Neither writer is relied on to end the text with a null, so the string is built from the
// returned end pointer. A failure is reported here, and callers need not check for it.
template <class T>
std::string WriteWith(bool fallback, T value) {
    char buffer[64];
    const auto [end, ec] = fallback ? detail::FloatToCharsFallback(buffer, buffer + sizeof buffer, value)
                                    : std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}
} // namespace

// Many of these texts are ones where strtod and from_chars differ. from_chars refuses a leading
// space or plus sign, and in its general format reads no hexadecimal: "0x1A" gives 0 with one
// character used. An exponent without digits is left unread, so "1e" gives 1 and also uses one
// character.
TEST(FloatCharsTest, FallbackReadsLikeFromChars) {
    for (std::string_view text : {"0",
                                  "1.5",
                                  "-2.25",
                                  "3e2",
                                  "1e-7",
                                  "0.1",
                                  "12abc",
                                  ".5",
                                  "-0",
                                  "inf",
                                  "nan",
                                  "",
                                  "abc",
                                  " 1",
                                  "+1",
                                  "1e999",
                                  "1e-400",
                                  "0x1A",
                                  "-0X2p3",
                                  "infinity",
                                  "1e",
                                  "1.5e+",
                                  "123456789012345678901234567890"}) {
        const Parsed expected = ParseWith(false, text);
        const Parsed got = ParseWith(true, text);
        EXPECT_EQ(got.ec, expected.ec) << text;
        EXPECT_EQ(got.used, expected.used) << text;
        // NaN never equals itself, so for "nan" only the error code and the length are compared.
        if (expected.ec == std::errc() && !std::isnan(expected.value)) {
            EXPECT_EQ(got.value, expected.value) << text;
        }
    }
}

// 3.5e38 fits a double but lies above the largest float, about 3.4028e38, so the range must be
// judged for the type asked for. "2.5x" must stop after three characters.
TEST(FloatCharsTest, FallbackReadsFloatsLikeFromChars) {
    for (std::string_view text : {"0.1", "3.4e38", "3.5e38", "-1e39", "1e-50", "2.5x"}) {
        float expected = -1, got = -1;
        const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto have = detail::FloatFromCharsFallback(text.data(), text.data() + text.size(), got);
        EXPECT_EQ(have.ec, want.ec) << text;
        EXPECT_EQ(have.ptr, want.ptr) << text;
        if (want.ec == std::errc()) {
            EXPECT_EQ(got, expected) << text;
        }
    }
}

TEST(FloatCharsTest, FallbackWritesTextThatReadsBackTheSameValue) {
    // Includes values such as 0.1f that have no exact binary form, where too few digits would read
    // back as a neighbouring float.
    for (float value : {0.f, 1.f, 0.1f, -2.5f, 3.14159265f, 1e-7f, 123456.789f, 5.f, 4.9999f}) {
        const std::string text = WriteWith(true, value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        // As short as the standard's shortest form, give or take the exponent's spelling.
        EXPECT_LE(text.size(), WriteWith(false, value).size() + 2) << text;
    }
    // Doubles can need up to 17 significant digits, so 1.0 / 3.0 shows whether the writer goes
    // beyond a float's precision.
    for (double value : {0.1, 1.0 / 3.0, -1e300, 2.5})
        EXPECT_EQ(std::strtod(WriteWith(true, value).c_str(), nullptr), value);
}

TEST(FloatCharsTest, FallbackRefusesATooSmallBuffer) {
    // Three characters would hold "3.1", but a shortened number is not acceptable: the writer must
    // report the lack of room.
    char buffer[3];
    EXPECT_EQ(detail::FloatToCharsFallback(buffer, buffer + sizeof buffer, 3.14159f).ec,
              std::errc::value_too_large);
}
