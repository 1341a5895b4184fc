/*
 * Keeps pictures already scaled and flipped to the size they are drawn at, so that a steady sprite
 * is not scaled again every frame. Get counts in how many successive frames a size was asked for
 * and makes a lasting copy only once it is steady; until then Scratch scales into a reused
 * texture. Both go through Scale, which takes its source from the twins. Forget and Trim drop
 * entries, and each dropped copy is removed from the twins too.
 */
#include "platform/render/detail/ScaledCopyCache.h"

#include <algorithm>
#include <bit>

#include "platform/render/detail/ExactCopy.h"

namespace detail {
ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer, TextureTwins& twins)
    : _renderer(renderer), _twins(twins) {
    _entries.reserve(Capacity);
}

// Drop still calls the twins, so they must outlive this cache.
ScaledCopyCache::~ScaledCopyCache() {
    for (Entry& e : _entries)
        Drop(e.copy);
    for (ScratchTexture& s : _scratches)
        SDL_DestroyTexture(s.texture);
}

Uint32 ScaledCopyCache::FormatOf(SDL_Texture* texture) {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    return format;
}

void ScaledCopyCache::Drop(SDL_Texture* copy) {
    if (!copy) return;
    // The twins must let go of the copy while its address is still its own.
    _twins.Forget(copy);
    SDL_DestroyTexture(copy);
}

// The key is the source texture, its part, the size and the flip. The shade is left out, as one
// copy serves every shade through its twins. The result is null when no scaling was possible, and
// the caller then draws the source.
SDL_Texture* ScaledCopyCache::Get(SDL_Texture* texture, SDL_Rect source, int width, int height,
                                  SDL_RendererFlip flip, unsigned shade, long long frame) {
    auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.source == texture && e.width == width && e.height == height && e.flip == flip &&
               e.part.x == source.x && e.part.y == source.y && e.part.w == source.w && e.part.h == source.h;
    });
    // A first request is only noted. With the table full it takes the place of the entry asked for
    // longest ago.
    if (found == _entries.end()) {
        const Entry asked{texture, source, width, height, flip, frame};
        if (int(_entries.size()) < Capacity) {
            _entries.push_back(asked);
        } else {
            found = std::min_element(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
                return a.lastAsked < b.lastAsked;
            });
            Drop(found->copy);
            *found = asked;
        }
        return Scratch(texture, source, width, height, flip, shade);
    }
    // Several requests within a frame count once. After frame 7, a request in frame 8 lengthens
    // the streak, while one in frame 10 starts again at 1.
    if (found->lastAsked != frame) {
        found->streak = found->lastAsked == frame - 1 ? found->streak + 1 : 1;
        found->lastAsked = frame;
        // If making the copy fails, it is tried again in the next frame of the streak.
        if (!found->copy && found->streak >= SteadyFrames)
            found->copy = Make(texture, source, width, height, flip);
    }
    return found->copy ? _twins.For(found->copy, shade)
                       : Scratch(texture, source, width, height, flip, shade);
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

// The result holds the picture in its top left corner and is valid only until the next call with
// the same format and shade, which may overwrite or replace it.
SDL_Texture* ScaledCopyCache::Scratch(SDL_Texture* source, SDL_Rect part, int width, int height,
                                      SDL_RendererFlip flip, unsigned shade) {
    if (width <= 0 || height <= 0 || width > ScratchSide || height > ScratchSide) return nullptr;
    const Uint32 format = FormatOf(source);
    auto scratch = std::find_if(_scratches.begin(), _scratches.end(), [&](const ScratchTexture& s) {
        return s.format == format && s.shade == shade;
    });
    if (scratch == _scratches.end()) scratch = _scratches.insert(_scratches.end(), {format, shade});
    if (width > scratch->width || height > scratch->height) {
        // Grown in powers of two to the largest size asked for so far, so that it is made only a few
        // times while a picture grows.
        const int w = int(std::bit_ceil(unsigned(std::max(width, scratch->width))));
        const int h = int(std::bit_ceil(unsigned(std::max(height, scratch->height))));
        SDL_DestroyTexture(scratch->texture);
        scratch->texture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
        // Sizes of 0 after a failure make the next request try to create it again.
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
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(source, &mode);
    int w = part.w, h = part.h;
    // An empty part means the whole texture, so its full size decides whether this is a resize.
    if (part.w <= 0) SDL_QueryTexture(source, nullptr, nullptr, &w, &h);
    const unsigned way = TextureTwins::Unblended |
                         TextureTwins::WayOf(0, w != width || h != height, flip != SDL_FLIP_NONE, mode);
    return ExactCopy(_renderer, _twins.For(source, way), part, into, {0, 0, width, height}, flip);
}

void ScaledCopyCache::Forget(SDL_Texture* texture) {
    std::erase_if(_entries, [&](const Entry& e) {
        if (e.source != texture) return false;
        Drop(e.copy);
        return true;
    });
}

void ScaledCopyCache::Trim(long long frame) {
    std::erase_if(_entries, [&](const Entry& e) {
        // An entry exactly KeptFrames old still stays.
        if (frame - e.lastAsked <= KeptFrames) return false;
        Drop(e.copy);
        return true;
    });
}

// Leaves out the entries that are still only counting frames, and the scratch textures.
int ScaledCopyCache::Copies() const {
    return int(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.copy != nullptr; }));
}
} // namespace detail
