#include "platform/render/detail/ScaledCopyCache.h"

#include <algorithm>

namespace detail {
ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer) : _renderer(renderer) {
    _entries.reserve(Capacity);
}

ScaledCopyCache::~ScaledCopyCache() {
    for (Entry& e : _entries)
        SDL_DestroyTexture(e.copy);
}

SDL_Texture* ScaledCopyCache::Get(SDL_Texture* texture, SDL_Rect source, int width, int height,
                                  SDL_RendererFlip flip, long long frame) {
    auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.source == texture && e.width == width && e.height == height && e.flip == flip &&
               e.part.x == source.x && e.part.y == source.y && e.part.w == source.w && e.part.h == source.h;
    });
    if (found == _entries.end()) {
        const Entry asked{texture, source, width, height, flip, frame};
        if (int(_entries.size()) < Capacity) {
            _entries.push_back(asked);
            return nullptr;
        }
        found = std::min_element(_entries.begin(), _entries.end(),
                                 [](const Entry& a, const Entry& b) { return a.lastAsked < b.lastAsked; });
        SDL_DestroyTexture(found->copy);
        *found = asked;
        return nullptr;
    }
    if (found->lastAsked == frame) return found->copy;
    found->streak = found->lastAsked == frame - 1 ? found->streak + 1 : 1;
    found->lastAsked = frame;
    if (!found->copy && found->streak >= SteadyFrames) found->copy = Make(texture, source, width, height, flip);
    return found->copy;
}

SDL_Texture* ScaledCopyCache::Make(SDL_Texture* source, SDL_Rect part, int width, int height,
                                   SDL_RendererFlip flip) {
    SDL_Texture* copy = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    // The frame being drawn keeps its target, viewport and clip.
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(_renderer, &viewport);
    SDL_RenderGetClipRect(_renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(_renderer);
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    bool made = SDL_SetRenderTarget(_renderer, copy) == 0 &&
                SDL_RenderCopyEx(_renderer, source, part.w > 0 ? &part : nullptr, nullptr, 0, nullptr, flip) == 0;
    SDL_SetRenderTarget(_renderer, target);
    SDL_RenderSetViewport(_renderer, &viewport);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    if (made) return copy;
    SDL_DestroyTexture(copy);
    return nullptr;
}

void ScaledCopyCache::Forget(SDL_Texture* texture) {
    std::erase_if(_entries, [&](const Entry& e) {
        if (e.source != texture) return false;
        SDL_DestroyTexture(e.copy);
        return true;
    });
}

void ScaledCopyCache::Trim(long long frame) {
    std::erase_if(_entries, [&](const Entry& e) {
        if (frame - e.lastAsked <= KeptFrames) return false;
        SDL_DestroyTexture(e.copy);
        return true;
    });
}

int ScaledCopyCache::Copies() const {
    return int(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.copy != nullptr; }));
}
} // namespace detail
