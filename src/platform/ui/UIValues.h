#pragma once
// Reading attribute text into values. Each returns false and says what was expected in `error`.
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/base/Math.h"

namespace uivalue {
bool ParseFloat(std::string_view text, float& out, std::string& error);
bool ParseInt(std::string_view text, int& out, std::string& error);
bool ParseBool(std::string_view text, bool& out, std::string& error);
bool ParseVec2(std::string_view text, Vec2& out, std::string& error);
// "left bottom right top", or one number for all four.
bool ParseEdges(std::string_view text, float (&out)[4], std::string& error);
// "#RRGGBB", "#RRGGBBAA" or "r g b [a]" with channels 0 to 1.
bool ParseColor(std::string_view text, Color& out, std::string& error);
// An enumeration registered in the type table, by member name.
bool ParseEnum(std::string_view text, std::type_index type, long long& out, std::string& error);
template <class E>
bool ParseEnum(std::string_view text, E& out, std::string& error) {
    long long value = 0;
    if (!ParseEnum(text, typeid(E), value, error)) return false;
    out = static_cast<E>(value);
    return true;
}
// The shortest text that reads back as `value`: whole values without a decimal point.
std::string FormatNumber(float value);
} // namespace uivalue
