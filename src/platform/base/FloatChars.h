#pragma once
// Locale-free conversions between floating-point numbers and text, with std::from_chars and
// std::to_chars semantics. The standard versions serve where the library has them; libc++ 13, which
// the web build uses, has only the integer ones, and a fallback on the C library serves there.
#include <charconv>

// Reads a number from the start of [first, last): no leading spaces or '+', like std::from_chars.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
// Writes the shortest text that reads back as the same value.
std::to_chars_result FloatToChars(char* first, char* last, double value);
std::to_chars_result FloatToChars(char* first, char* last, float value);

namespace detail {
// The fallback on the C library, built everywhere so that its tests run on every build.
std::from_chars_result FloatFromCharsFallback(const char* first, const char* last, double& value);
std::from_chars_result FloatFromCharsFallback(const char* first, const char* last, float& value);
std::to_chars_result FloatToCharsFallback(char* first, char* last, double value);
std::to_chars_result FloatToCharsFallback(char* first, char* last, float value);
} // namespace detail
