/*
 * Turns strings into SDL textures and keeps them by font, pixel size, alignment and text. Get
 * returns a kept texture or renders a new one, and stamps the entry with the caller's frame
 * number; Trim uses that stamp to drop strings that have gone out of use. The textures belong to
 * the cache, which destroys them in Trim or in its destructor.
 */
#include "platform/render/detail/TextCache.h"

#include <SDL_ttf.h>

#include "platform/render/Font.h"
#include "platform/render/detail/FontAccess.h"

namespace detail {
namespace {
constexpr std::size_t KeptStrings = 256;
constexpr long long KeptFrames = 300;
} // namespace

TextCache::~TextCache() {
    for (auto& [key, entry] : _entries)
        SDL_DestroyTexture(entry.texture.texture);
}

const CachedTexture* TextCache::Get(const Font& font, int pixelSize, int alignment, std::string_view text,
                                    long long frame) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Font 3 at 24 pixels, centred, with text "Hi" gives "3/24/1/Hi". The text comes last, so
    // slashes inside it cannot be confused with the separators. Colour is not part of the key
    // because the glyphs are rendered white.
    _key.clear();
    _key.append(std::to_string(font.Id())).append(1, '/');
    _key.append(std::to_string(pixelSize)).append(1, '/');
    _key.append(1, char('0' + alignment)).append(1, '/').append(text);
    if (auto it = _entries.find(_key); it != _entries.end()) {
        it->second.lastUsed = frame;
        return &it->second.texture;
    }
    TTF_Font* face = FontAccess::Face(font, pixelSize);
    if (!face) return nullptr;
    TTF_SetFontWrappedAlign(face, alignment == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : alignment == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                   : TTF_WRAPPED_ALIGN_RIGHT);
    std::string zeroTerminated(text);
    // One line is shaped once; the wrapping form shapes a text three times to split and size it.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = text.find('\n') == std::string_view::npos
                               ? TTF_RenderUTF8_Blended(face, zeroTerminated.c_str(), white)
                               : TTF_RenderUTF8_Blended_Wrapped(face, zeroTerminated.c_str(), white, 0);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    CachedTexture made{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto [it, inserted] = _entries.emplace(_key, Entry{made, frame});
    return &it->second.texture;
}

void TextCache::Trim(long long frame, std::vector<SDL_Texture*>& dropped) {
    // Age counts only once more than 256 strings are held. A string last used in frame 100 then
    // survives frame 400 and goes in frame 401.
    if (_entries.size() <= KeptStrings) return;
    std::erase_if(_entries, [&](auto& item) {
        if (frame - item.second.lastUsed <= KeptFrames) return false;
        SDL_DestroyTexture(item.second.texture.texture);
        // The texture is already destroyed here, so the caller may compare this pointer but not
        // draw with it.
        dropped.push_back(item.second.texture.texture);
        return true;
    });
}
} // namespace detail
