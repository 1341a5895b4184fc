#pragma once
// Rendered strings on one SDL renderer: white text (tinted when drawn), one texture per font, pixel
// size, alignment and text. Strings not drawn for a while are dropped once the cache grows large.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/detail/CachedTexture.h"

class Font;

namespace detail {
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `alignment` lines up the lines of a multi-line text: 0 left, 1 centre, 2 right. Null when
    // there is nothing to draw or the font is unavailable.
    const CachedTexture* Get(const Font& font, int pixelSize, int alignment, std::string_view text,
                             long long frame);
    // Drops strings not drawn in the last few seconds when more than a few hundred are kept, adding
    // their textures to `dropped`.
    void Trim(long long frame, std::vector<SDL_Texture*>& dropped);

private:
    struct Entry {
        CachedTexture texture;
        long long lastUsed = 0;
    };
    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Entry> _entries;
    std::string _key; // reused, so that a look-up allocates nothing
};
} // namespace detail
