/*
 * Makes and keeps the textures of sprites, filed by sprite id and then by scale step. An SVG gets
 * a separate texture for each step it is drawn at, while decoded pixels use step 0 alone. Get
 * makes missing textures through Make; DropDeadSprites destroys those whose sprite is gone.
 */
#include "platform/render/detail/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Sprite.h"

namespace detail {
namespace {
constexpr int MaxTextureSide = 4096;

// Steps are half powers of two: 0 is 1, 1 is about 1.41, 2 is 2. Nearby sizes therefore share a
// texture while a sprite zooms.
float StepScale(int step) {
    return std::exp2(step * 0.5f);
}

// The smallest step at or above `pixelScale`, kept within the largest texture side.
int StepFor(const Sprite& sprite, float pixelScale) {
    // Scale 1.5 gives 2 * 0.585 = 1.17, rounded up to step 2. The lower bound keeps log2 finite at
    // zero, and the small subtraction stops rounding error from lifting an exact step to the next.
    int step = int(std::ceil(2 * std::log2(std::max(pixelScale, 1e-3f)) - 1e-3f));
    float largestSide = float(std::max(sprite.Width(), sprite.Height()));
    // A 400-pixel side at step 7 would need about 4525 pixels, so it falls to step 6 and 3200.
    while (step > -40 && largestSide * StepScale(step) > MaxTextureSide)
        --step;
    return step;
}

CachedTexture TextureFromPixels(SDL_Renderer* renderer, const Rgba8* pixels, int width, int height) {
    // The surface borrows the caller's pixels without copying them, so they must stay alive until
    // it is freed below.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(pixels), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    CachedTexture made{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    return made;
}
} // namespace

TextureCache::~TextureCache() {
    for (auto& [id, entry] : _entries)
        for (auto& [step, cached] : entry.steps)
            SDL_DestroyTexture(cached.texture);
}

const CachedTexture* TextureCache::Get(const Sprite& sprite, float pixelScale) {
    if (sprite.IsEmpty()) return nullptr;
    auto [it, inserted] = _entries.try_emplace(sprite.Id());
    Entry& entry = it->second;
    // A weak reference, so the cache does not keep the sprite alive and can tell later that it has
    // gone.
    if (inserted) entry.sprite = sprite.weak_from_this();
    if (entry.failed) return nullptr;
    int step = sprite.GetFormat() == Sprite::Format::SVG ? StepFor(sprite, pixelScale) : 0;
    for (auto& [s, cached] : entry.steps)
        if (s == step) return &cached;
    CachedTexture made = Make(sprite, step);
    if (!made.texture) {
        Log::Error("Cannot make a texture of sprite '" + sprite.Name() + "': " + SDL_GetError());
        // Failure is remembered for the whole sprite, at every step, so the error is logged once
        // and not on each draw.
        entry.failed = true;
        return nullptr;
    }
    entry.steps.emplace_back(step, made);
    return &entry.steps.back().second;
}

CachedTexture TextureCache::Make(const Sprite& sprite, int step) {
    if (sprite.GetFormat() != Sprite::Format::SVG)
        return TextureFromPixels(_renderer, sprite.Pixels().data(), sprite.Width(), sprite.Height());
    // A tiny picture still gets at least one pixel on each side.
    int w = std::max(1, int(std::lround(sprite.Width() * StepScale(step))));
    int h = std::max(1, int(std::lround(sprite.Height() * StepScale(step))));
    auto picture = PictureCache::Get(sprite.SvgText(), w, h);
    if (!picture) return {};
    return TextureFromPixels(_renderer, picture->pixels.data(), picture->width, picture->height);
}

void TextureCache::DropDeadSprites(std::vector<SDL_Texture*>& dropped) {
    std::erase_if(_entries, [&](auto& item) {
        if (!item.second.sprite.expired()) return false;
        for (auto& [step, cached] : item.second.steps) {
            SDL_DestroyTexture(cached.texture);
            dropped.push_back(cached.texture);
        }
        return true;
    });
}
} // namespace detail
