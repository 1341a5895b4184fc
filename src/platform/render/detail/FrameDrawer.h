#pragma once
// Draws one frame of the current engine's scene onto an SDL renderer: clears to the main camera's
// background, draws every live renderer in draw order, then applies the camera's effect passes.
#include <SDL.h>

#include <vector>

#include "platform/render/detail/RenderContext.h"

class Camera;
class Material;
class Renderer;

namespace detail {
class FrameDrawer {
public:
    explicit FrameDrawer(SDL_Renderer* renderer) : _renderer(renderer), _context(renderer) {}
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    void Draw();
    SDL_Renderer* Sdl() const { return _renderer; }

private:
    struct Entry {
        int sortingOrder;
        float depth;
        int id;
        Renderer* renderer;
    };
    void DrawScene(const Camera& camera, int width, int height);
    // The rows the camera's pixelation keeps, or 0 when its image is shown unchanged.
    int PixelRows(const Camera& camera, int height);
    bool PreparePassTextures(int width, int height);
    void Pixelate(int rows, int width, int height);

    SDL_Renderer* _renderer;
    RenderContext _context;
    std::vector<Renderer*> _found;
    std::vector<Entry> _order;
    std::vector<const Material*> _warnedMaterials;
    SDL_Texture* _sceneTexture = nullptr;
    SDL_Texture* _smallTexture = nullptr;
    int _passWidth = 0;
    int _passHeight = 0;
};
} // namespace detail
