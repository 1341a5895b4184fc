#pragma once
// The SDL_ttf face of a Font at one pixel size, for the text cache.
#include <SDL_ttf.h>

class Font;

namespace detail {
struct FontAccess {
    // Null when the font cannot be opened (reported once per font).
    static TTF_Font* Face(const Font& font, int pixelSize);
};
} // namespace detail
