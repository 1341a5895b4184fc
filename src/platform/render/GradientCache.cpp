/*
 * Keeps one texture, a single pixel wide and `rows` high, holding a vertical gradient to be
 * stretched sideways. Get returns it unchanged while the colours and row count stay the same; new
 * colours refill it, and only a new row count makes another. The cache owns the texture, so a
 * pointer from an earlier Get may no longer be valid after the next.
 */
#include "platform/render/detail/GradientCache.h"

#include <algorithm>
#include <cstdint>

namespace detail {
namespace {
// Row centres sample the gradient the way a triangle's pixel centres do.
std::uint8_t Channel(std::uint8_t top, std::uint8_t bottom, int row, int rows) {
    // With 2 rows, t is 0.25 and 0.75, so a channel going from 0 to 200 gets 50 and 150. The 0.5
    // added below rounds to the nearest value.
    float t = (float(row) + 0.5f) / float(rows);
    return std::uint8_t(std::clamp(float(top) + (float(bottom) - float(top)) * t + 0.5f, 0.f, 255.f));
}
} // namespace

GradientCache::~GradientCache() {
    SDL_DestroyTexture(_texture);
}

SDL_Texture* GradientCache::Get(Rgba8 bottom, Rgba8 top, int rows) {
    rows = std::max(rows, 1);
    if (_texture && rows == _rows && bottom == _bottom && top == _top) return _texture;
    if (rows != _rows) {
        SDL_DestroyTexture(_texture);
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, rows);
        if (!_texture) return nullptr;
        SDL_SetTextureScaleMode(_texture, SDL_ScaleModeNearest);
        _rows = rows;
    }
    _pixels.resize(std::size_t(rows));
    for (int row = 0; row < rows; ++row)
        _pixels[std::size_t(row)] = std::uint32_t(Channel(top.a, bottom.a, row, rows)) << 24 |
                                    std::uint32_t(Channel(top.r, bottom.r, row, rows)) << 16 |
                                    std::uint32_t(Channel(top.g, bottom.g, row, rows)) << 8 |
                                    std::uint32_t(Channel(top.b, bottom.b, row, rows));
    // The pitch is one 4-byte pixel because each row holds just one.
    SDL_UpdateTexture(_texture, nullptr, _pixels.data(), int(sizeof(std::uint32_t)));
    // An opaque sky replaces what is under it: a copy without blending.
    bool opaque = top.a == 255 && bottom.a == 255;
    SDL_SetTextureBlendMode(_texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    _bottom = bottom;
    _top = top;
    ++_builds;
    return _texture;
}
} // namespace detail
