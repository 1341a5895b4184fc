/*
 * Copies the language part of SDL's preferred locales, in SDL's order, and leaves the country out.
 */
#include "platform/app/DeviceLanguages.h"

#include <SDL.h>

#include <cctype>

std::vector<std::string> DeviceLanguages() {
    std::vector<std::string> codes;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return codes;
    // SDL ends the array with an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        for (char& c : code)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        codes.push_back(std::move(code));
    }
    SDL_free(locales);
    return codes;
}
