/*
 * Makes a software renderer that draws into a surface in memory, and owns both. Create logs the
 * reason and returns null when the size is not positive or SDL fails.
 */
#include "platform/render/detail/OffscreenCanvas.h"

#include <string>

#include "platform/base/Log.h"

namespace detail {
std::unique_ptr<OffscreenCanvas> OffscreenCanvas::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Cannot make an offscreen target of " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // A missing surface leaves the renderer null too, so one check covers both failures.
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::Error(std::string("Cannot make an offscreen target: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(surface, renderer));
}

OffscreenCanvas::~OffscreenCanvas() {
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}
} // namespace detail
