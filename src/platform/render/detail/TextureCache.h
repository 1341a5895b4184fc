#pragma once
// The textures of sprites on one SDL renderer, made on first use and kept while the sprite lives.
// SVG sprites are rasterised per size step (steps of a factor sqrt(2)), at or just above the size
// they are drawn, so they stay crisp without being rasterised again as they scale.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/detail/CachedTexture.h"

class Sprite;

namespace detail {
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // `pixelScale` is drawn pixels per picture pixel. Null for an empty sprite or one whose texture
    // cannot be made (reported once).
    const CachedTexture* Get(const Sprite& sprite, float pixelScale);
    // Frees the textures of sprites that no longer exist, adding each to `dropped`.
    void DropDeadSprites(std::vector<SDL_Texture*>& dropped);

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        std::vector<std::pair<int, CachedTexture>> steps; // size step, texture
        bool failed = false;
    };
    CachedTexture Make(const Sprite& sprite, int step);
    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Entry> _entries;
};
} // namespace detail
