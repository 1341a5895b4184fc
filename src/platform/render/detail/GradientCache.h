#pragma once
// A vertical two-colour gradient as a texture one pixel wide and one row per target row, for a
// software renderer: stretched over the view it costs a plain copy, where blending the same gradient
// as colour-interpolated triangles costs a full-screen temporary surface and several times the time.
// Remade only when its colours or height change (while a sky blends), otherwise the same texture.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/Image.h"

namespace detail {
class GradientCache {
public:
    explicit GradientCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~GradientCache();
    GradientCache(const GradientCache&) = delete;
    GradientCache& operator=(const GradientCache&) = delete;

    // `top` on the first row, `bottom` on the last; null when the texture cannot be made.
    SDL_Texture* Get(Rgba8 bottom, Rgba8 top, int rows);
    // How many times the pixels were written: once per change of colours or height.
    int Builds() const { return _builds; }

private:
    SDL_Renderer* _renderer;
    SDL_Texture* _texture = nullptr;
    int _rows = 0;
    Rgba8 _bottom, _top;
    int _builds = 0;
    std::vector<std::uint32_t> _pixels; // kept: a blend remakes the texture every frame
};
} // namespace detail
