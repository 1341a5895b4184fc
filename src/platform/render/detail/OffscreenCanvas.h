#pragma once
// A software SDL renderer drawing into its own surface: frames without a window or video driver.
#include <SDL.h>

#include <memory>

namespace detail {
class OffscreenCanvas {
public:
    // Null, with one error, when SDL cannot make the surface or the renderer.
    static std::unique_ptr<OffscreenCanvas> Create(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }

private:
    OffscreenCanvas(SDL_Surface* surface, SDL_Renderer* renderer) : _surface(surface), _renderer(renderer) {}
    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
};
} // namespace detail
