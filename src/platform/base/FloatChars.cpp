/*
 * Converts floating-point numbers to and from text with the contract of std::from_chars and
 * std::to_chars. Where the library reports support for these types the calls go straight to it;
 * elsewhere they go to fallbacks built on strtod and snprintf, which are compiled in both cases.
 */
#include "platform/base/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace detail {
// The game never sets a C locale, so strtod and snprintf read and write '.' as the decimal point.
std::from_chars_result FloatFromCharsFallback(const char* first, const char* last, double& value) {
    const auto length = std::size_t(last - first);
    // strtod would skip this leading white space and accept the plus sign, but from_chars refuses
    // both.
    if (length == 0 || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+')
        return {first, std::errc::invalid_argument};
    std::string text(first, length); // strtod needs the terminator
    // from_chars reads decimal forms only: of "0x1A" it takes the "0".
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // end points into the copy, so its offset is carried over to the caller's text: "1.5abc" stops
    // at first + 3.
    const char* stop = first + (end - text.c_str());
    // ERANGE may also accompany a tiny but nonzero result, which is kept. Only overflow to
    // infinity or underflow to zero is an error, and value is then left alone.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

std::from_chars_result FloatFromCharsFallback(const char* first, const char* last, float& value) {
    double wide = 0;
    const std::from_chars_result result = FloatFromCharsFallback(first, last, wide);
    if (result.ec != std::errc()) return result;
    const bool tooLarge = std::isfinite(wide) && std::fabs(wide) > double(std::numeric_limits<float>::max());
    // 1e39 is finite as a double but too large for a float, and 1e-50 would turn into zero. A
    // parsed infinity is not finite, so it passes.
    if (tooLarge || (wide != 0 && float(wide) == 0)) return {result.ptr, std::errc::result_out_of_range};
    value = float(wide);
    return result;
}

namespace {
// Tries more digits until the text reads back as the same T: 0.25 gives "0.2" at precision 1, then
// "0.25" at 2. Comparing as T lets a float stop early, so 0.1f is "0.1". 17 digits are enough for
// any double; a NaN never compares equal and simply runs the loop to its end.
template <class T>
std::to_chars_result ShortestText(char* first, char* last, T value) {
    char buffer[40];
    int written = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        written = std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(value));
        if (T(std::strtod(buffer, nullptr)) == value) break;
    }
    // Checked before copying, so a range that is too small stays untouched. As with to_chars, no
    // terminator is written.
    if (written < 0 || written > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, std::size_t(written));
    return {first + written, std::errc()};
}
} // namespace

std::to_chars_result FloatToCharsFallback(char* first, char* last, double value) {
    return ShortestText(first, last, value);
}

std::to_chars_result FloatToCharsFallback(char* first, char* last, float value) {
    return ShortestText(first, last, value);
}
} // namespace detail

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

#else

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return detail::FloatFromCharsFallback(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return detail::FloatFromCharsFallback(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return detail::FloatToCharsFallback(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return detail::FloatToCharsFallback(first, last, value);
}

#endif
