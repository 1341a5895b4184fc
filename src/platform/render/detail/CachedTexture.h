#pragma once
// A texture owned by one of the render caches, with its size in pixels.
#include <SDL.h>

namespace detail {
struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};
} // namespace detail
