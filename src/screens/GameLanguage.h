#pragma once
// The languages the screens are written in, and the choice among them from what the device prefers:
// the first preferred language the game has, else English. Layouts are written in English; the
// others come from their .strings tables.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace GameLanguage {
inline constexpr std::string_view English = "en";
inline constexpr std::array<std::string_view, 5> Supported{"en", "de", "fr", "es", "pt"};

bool IsSupported(std::string_view code);
// `preferred` holds language codes, most preferred first ("pt", "de-AT" and "pt_BR" are read too).
std::string Choose(const std::vector<std::string>& preferred);
} // namespace GameLanguage
