#pragma once
// The pixels of an SDL surface of any format as an Image (RGBA, rows from the top).
#include <SDL.h>

#include <optional>

#include "platform/render/Image.h"

namespace detail {
// Empty when the surface is missing, has no pixels or cannot be converted.
inline std::optional<Image> SurfaceImage(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return std::nullopt;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::nullopt;
    Image image{rgba->w, rgba->h, std::vector<Rgba8>(std::size_t(rgba->w) * std::size_t(rgba->h))};
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(&image.pixels[std::size_t(y) * std::size_t(rgba->w)],
                   static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch,
                   std::size_t(rgba->w) * sizeof(Rgba8));
    if (rgba != surface) SDL_FreeSurface(rgba);
    return image;
}
} // namespace detail
