/*
 * Matches the device's preferred languages against the supported list by language alone, ignoring
 * any region.
 */
#include "screens/GameLanguage.h"

#include <algorithm>
#include <cctype>

namespace GameLanguage {
bool IsSupported(std::string_view code) {
    return std::find(Supported.begin(), Supported.end(), code) != Supported.end();
}

std::string Choose(const std::vector<std::string>& preferred) {
    for (const std::string& entry : preferred) {
        // "pt_BR" is cut to "pt"; without a separator the search gives npos and substr keeps the
        // whole code.
        std::string code = entry.substr(0, entry.find_first_of("-_"));
        for (char& c : code)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (IsSupported(code)) return code;
    }
    return std::string(English);
}
} // namespace GameLanguage
