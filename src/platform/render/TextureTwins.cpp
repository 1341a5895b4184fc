/*
 * Gives a texture drawn in several ways a separate copy, a twin, per way, so that blend and scale
 * modes need not be switched on the original. For finds or makes the entry, and falls back to the
 * texture itself when no twin can be had. Entries leave through Forget or, when unused for long,
 * through Trim; both go through Drop, which keeps the pixel total in step.
 */
#include "platform/render/detail/TextureTwins.h"

#include "platform/render/detail/ExactCopy.h"

namespace detail {
TextureTwins::TextureTwins(SDL_Renderer* renderer) : _renderer(renderer) {
    _entries.reserve(Capacity);
}

TextureTwins::~TextureTwins() {
    for (auto& [key, e] : _entries)
        SDL_DestroyTexture(e.twin);
}

SDL_Texture* TextureTwins::For(SDL_Texture* texture, unsigned way) {
    if (!texture) return nullptr;
    if (auto it = _entries.find(Key(texture, way)); it != _entries.end()) {
        it->second.lastUsed = _frame;
        // An entry without a twin marks the way that the texture serves itself.
        return it->second.twin ? it->second.twin : texture;
    }
    // When full, nothing is recorded and the original is drawn.
    if (_entries.size() >= Capacity) return texture;
    // A texture's own blending is never changed here, so a way that replaces pixels takes a twin.
    const bool first = !(way & Unblended) && !CopiedItself(texture);
    int pixels = 0;
    SDL_Texture* twin = first ? nullptr : MakeTwin(texture, way, pixels);
    // No entry is stored for a failed copy, so the next call tries again.
    if (!first && !twin) return texture;
    _entries.emplace(Key(texture, way), Entry{texture, way, twin, _frame, pixels});
    _twinPixels += pixels;
    return twin ? twin : texture;
}

SDL_Texture* TextureTwins::MakeTwin(SDL_Texture* texture, unsigned way, int& pixels) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    // Limits both one twin's area and the sum over all twins; a 100 by 50 texture counts as 5000
    // pixels.
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || w * h > MaxTwinPixels ||
        _twinPixels + w * h > TotalTwinPixels)
        return nullptr;
    SDL_Texture* twin = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!twin) return nullptr;
    if (!ExactCopy(_renderer, texture, {}, twin, {0, 0, w, h}, SDL_FLIP_NONE)) {
        SDL_DestroyTexture(twin);
        return nullptr;
    }
    // The copy carries over pixels, not modes, so the twin's blending is set here: none for an
    // Unblended way, otherwise the original's.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(twin, way & Unblended ? SDL_BLENDMODE_NONE : blend);
    SDL_SetTextureScaleMode(twin, way & Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    pixels = w * h;
    return twin;
}

void TextureTwins::Drop(const Entry& e) {
    SDL_DestroyTexture(e.twin);
    _twinPixels -= e.pixels;
}

// True once some way is recorded without a twin; further ways then need a copy.
bool TextureTwins::CopiedItself(SDL_Texture* texture) const {
    for (unsigned way = 0; way < WayCount; ++way)
        if (auto it = _entries.find(Key(texture, way)); it != _entries.end() && !it->second.twin) return true;
    return false;
}

// Entries are found by texture pointer, so this must run when a texture is destroyed: a new one at
// the same address would otherwise be given the old twin.
void TextureTwins::Forget(SDL_Texture* texture) {
    std::erase_if(_entries, [&](auto& item) {
        if (item.second.texture != texture) return false;
        Drop(item.second);
        return true;
    });
}

void TextureTwins::Trim() {
    std::erase_if(_entries, [&](auto& item) {
        if (_frame - item.second.lastUsed <= KeptFrames) return false;
        Drop(item.second);
        return true;
    });
}

int TextureTwins::Twins() const {
    int count = 0;
    for (const auto& [key, e] : _entries)
        count += e.twin != nullptr;
    return count;
}
} // namespace detail
