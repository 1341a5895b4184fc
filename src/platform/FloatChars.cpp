/*
 * Converts floating-point numbers to and from text. Where the standard library reports full
 * support, the calls go straight to std::from_chars and std::to_chars; otherwise strtod and
 * snprintf stand in behind the same signatures and result types. Either way a failed read leaves
 * the value as it was.
 */
#include "platform/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

// Needs its own overload: widened to double, 0.1f would print as 0.10000000149011612.
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

#else

// The game never sets a C locale, so strtod and snprintf read and write '.' as the decimal point.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    const auto length = std::size_t(last - first);
    // strtod would skip this white space and accept a plus sign, which std::from_chars refuses.
    // The length test comes first so that an empty range is not dereferenced.
    if (length == 0 || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+')
        return {first, std::errc::invalid_argument};
    const std::string text(first, length); // strtod needs the terminator
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // Carries the end found in the copy back to the caller's text: "12.5px" stops at first + 4.
    const char* stop = first + (end - text.c_str());
    // A number too large, such as 1e999, is reported with the pointer past it and the value
    // untouched.
    if ((parsed == HUGE_VAL || parsed == -HUGE_VAL) && errno == ERANGE) {
        errno = 0;
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc()};
}

namespace {
// Tries 1 to 17 significant digits and keeps the first text that reads back as the same T; 17 are
// enough for any double. NaN equals nothing, so it runs through all the rounds and keeps the last
// text.
template <class T> std::to_chars_result ShortestText(char* first, char* last, T value) {
    char buffer[40];
    int written = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        written = std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(value));
        if (T(std::strtod(buffer, nullptr)) == value) break;
    }
    if (written < 0 || written > last - first) return {last, std::errc::value_too_large};
    // Copies the characters without a terminator; the caller must use the returned end.
    std::memcpy(first, buffer, std::size_t(written));
    return {first + written, std::errc()};
}
} // namespace

std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return ShortestText(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return ShortestText(first, last, value);
}

#endif
