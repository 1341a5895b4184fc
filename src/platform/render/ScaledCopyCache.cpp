#include "platform/render/detail/ScaledCopyCache.h"

#include <algorithm>

namespace detail {
ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer) : _renderer(renderer) {
    _entries.reserve(Capacity);
}

ScaledCopyCache::~ScaledCopyCache() {
    for (Entry& e : _entries)
        SDL_DestroyTexture(e.copy);
    for (ScratchTexture& s : _scratches)
        SDL_DestroyTexture(s.texture);
}

Uint32 ScaledCopyCache::FormatOf(SDL_Texture* texture) {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    return format;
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
        } else {
            found = std::min_element(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
                return a.lastAsked < b.lastAsked;
            });
            SDL_DestroyTexture(found->copy);
            *found = asked;
        }
        return Scratch(texture, source, width, height, flip);
    }
    if (found->lastAsked != frame) {
        found->streak = found->lastAsked == frame - 1 ? found->streak + 1 : 1;
        found->lastAsked = frame;
        if (!found->copy && found->streak >= SteadyFrames)
            found->copy = Make(texture, source, width, height, flip);
    }
    return found->copy ? found->copy : Scratch(texture, source, width, height, flip);
}

SDL_Texture* ScaledCopyCache::Make(SDL_Texture* source, SDL_Rect part, int width, int height,
                                   SDL_RendererFlip flip) {
    // The frame's own format, which SDL blends onto it fastest.
    SDL_Texture* copy =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    if (Scale(source, part, copy, width, height, flip)) return copy;
    SDL_DestroyTexture(copy);
    return nullptr;
}

SDL_Texture* ScaledCopyCache::Scratch(SDL_Texture* source, SDL_Rect part, int width, int height,
                                      SDL_RendererFlip flip) {
    if (width <= 0 || height <= 0 || width > ScratchSide || height > ScratchSide) return nullptr;
    const Uint32 format = FormatOf(source);
    auto scratch = std::find_if(_scratches.begin(), _scratches.end(),
                                [&](const ScratchTexture& s) { return s.format == format; });
    if (scratch == _scratches.end()) scratch = _scratches.insert(_scratches.end(), {format});
    if (width > scratch->width || height > scratch->height) {
        // Grown to the largest size asked for so far, so that it is made only a few times.
        const int w = std::max(width, scratch->width), h = std::max(height, scratch->height);
        SDL_DestroyTexture(scratch->texture);
        scratch->texture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
        scratch->width = scratch->texture ? w : 0;
        scratch->height = scratch->texture ? h : 0;
        if (!scratch->texture) return nullptr;
        SDL_SetTextureBlendMode(scratch->texture, SDL_BLENDMODE_BLEND);
    }
    // Changing the render target first draws what is queued, so a copy queued from the scratch
    // texture is drawn before the texture is scaled into again.
    return Scale(source, part, scratch->texture, width, height, flip) ? scratch->texture : nullptr;
}

bool ScaledCopyCache::Scale(SDL_Texture* source, SDL_Rect part, SDL_Texture* into, int width, int height,
                            SDL_RendererFlip flip) {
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
    const SDL_Rect whole{0, 0, width, height};
    bool made =
        SDL_SetRenderTarget(_renderer, into) == 0 &&
        SDL_RenderCopyEx(_renderer, source, part.w > 0 ? &part : nullptr, &whole, 0, nullptr, flip) == 0;
    SDL_SetRenderTarget(_renderer, target);
    SDL_RenderSetViewport(_renderer, &viewport);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    return made;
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
    return int(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.copy != nullptr; }));
}
} // namespace detail
