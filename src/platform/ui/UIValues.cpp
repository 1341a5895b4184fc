/*
 * Turns attribute text into numbers, flags, vectors, colours and enumeration members, and numbers
 * back into text. The parsers ignore white space around the value and, on failure, quote the text
 * as it was given in the error. Those that take decimal numbers share Floats, which splits a list,
 * and then check how many numbers came out.
 */
#include "platform/ui/UIValues.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "platform/base/FloatChars.h"
#include "platform/loading/TypeRegistry.h"

namespace uivalue {
namespace {
std::string_view Trim(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
        t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
        t.remove_suffix(1);
    return t;
}

// Reads numbers separated by white space, commas or both. Empty text succeeds with no numbers, so
// callers must check the count.
bool Floats(std::string_view text, std::vector<float>& out) {
    out.clear();
    text = Trim(text);
    while (!text.empty()) {
        float v = 0;
        auto [ptr, ec] = FloatFromChars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || !std::isfinite(v)) return false;
        out.push_back(v);
        text.remove_prefix(std::size_t(ptr - text.data()));
        // A number must end at a separator or at the end of the text, so "12px" fails instead of
        // reading as 12.
        if (!text.empty() && !std::isspace(static_cast<unsigned char>(text.front())) && text.front() != ',')
            return false;
        // A run of separators counts as one: "1, 2" and "1 ,, 2" both give two numbers.
        while (!text.empty() &&
               (std::isspace(static_cast<unsigned char>(text.front())) || text.front() == ','))
            text.remove_prefix(1);
    }
    return true;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}
} // namespace

bool ParseFloat(std::string_view text, float& out, std::string& error) {
    std::vector<float> v;
    if (!Floats(text, v) || v.size() != 1) {
        error = Quoted(text) + " is not a number";
        return false;
    }
    out = v[0];
    return true;
}

bool ParseInt(std::string_view text, int& out, std::string& error) {
    std::string_view t = Trim(text);
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // The end pointer catches trailing characters, as in "12px" or "1.5", and `ec` catches values
    // too large for an int.
    if (ec != std::errc() || ptr != t.data() + t.size() || t.empty()) {
        error = Quoted(text) + " is not a whole number";
        return false;
    }
    return true;
}

bool ParseBool(std::string_view text, bool& out, std::string& error) {
    std::string_view t = Trim(text);
    // The match is exact, so "True" and "yes" are errors.
    if (t == "true" || t == "1") {
        out = true;
        return true;
    }
    if (t == "false" || t == "0") {
        out = false;
        return true;
    }
    error = Quoted(text) + " is not true or false";
    return false;
}

bool ParseVec2(std::string_view text, Vec2& out, std::string& error) {
    std::vector<float> v;
    if (!Floats(text, v) || v.size() != 2) {
        error = Quoted(text) + " is not two numbers";
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool ParseEdges(std::string_view text, float (&out)[4], std::string& error) {
    std::vector<float> v;
    if (!Floats(text, v) || (v.size() != 1 && v.size() != 4)) {
        error = Quoted(text) + " is not one or four numbers (left bottom right top)";
        return false;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = v.size() == 1 ? v[0] : v[std::size_t(i)];
    return true;
}

bool ParseColor(std::string_view text, Color& out, std::string& error) {
    std::string_view t = Trim(text);
    if (!t.empty() && t[0] == '#') {
        std::string_view hex = t.substr(1);
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // from_chars takes any number of digits, so the length is checked apart; "#FFF" is
        // refused.
        if (ec == std::errc() && ptr == hex.data() + hex.size() && (hex.size() == 6 || hex.size() == 8)) {
            // Six digits get an opaque alpha, so both forms unpack alike: "#FF8000" becomes
            // 0xFF8000FF, which gives 1, 0.502, 0 and 1.
            if (hex.size() == 6) value = (value << 8) | 0xFF;
            out = {((value >> 24) & 0xFF) / 255.f, ((value >> 16) & 0xFF) / 255.f,
                   ((value >> 8) & 0xFF) / 255.f, (value & 0xFF) / 255.f};
            return true;
        }
    } else {
        std::vector<float> v;
        bool inRange = true;
        if (Floats(t, v))
            for (float c : v)
                inRange = inRange && c >= 0 && c <= 1;
        if (inRange && (v.size() == 3 || v.size() == 4)) {
            // Three numbers also mean opaque: "1 0.5 0" gets alpha 1.
            out = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.f};
            return true;
        }
    }
    error = Quoted(text) + " is not a colour (#RRGGBB, #RRGGBBAA or r g b a from 0 to 1)";
    return false;
}

// The type must have been registered with the global table. Without that every text fails, and the
// error has no names to list.
bool ParseEnum(std::string_view text, std::type_index type, long long& out, std::string& error) {
    const EnumInfo* info = TypeRegistry::Global().FindEnum(type);
    if (info && info->Parse(Trim(text), out)) return true;
    error = Quoted(text) + " is not one of";
    if (info)
        for (auto& [name, value] : info->members)
            error += " " + name;
    return false;
}

std::string FormatNumber(float value) {
    // Whole values print as integers, 3.0 as "3". The limit keeps the cast well inside long long;
    // from 1e9 up the stream below takes over and 2e9 comes out as "2e+09".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e9f)
        return std::to_string(static_cast<long long>(value));
    std::ostringstream out;
    // The stream's default of 6 digits would turn 1234.567 into 1234.57.
    out.precision(7);
    out << value;
    return out.str();
}
} // namespace uivalue
