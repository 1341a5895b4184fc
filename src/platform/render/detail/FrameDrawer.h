#pragma once
// Draws one frame of the current engine's scene onto an SDL renderer: clears to the main camera's
// background, draws every live world renderer in draw order, applies the camera's effect passes, then
// draws the overlay renderers (user interfaces) on top.
#include <SDL.h>

#include <vector>

#include "platform/render/DrawList.h"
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
    // Fills _order with the live renderers of one kind, in draw order.
    void Collect(const Camera* camera, bool overlays);
    void DrawRenderers(const Camera* camera, int width, int height);
    // The rows the camera's pixelation keeps, or 0 when its image is shown unchanged.
    int PixelRows(const Camera& camera, int height);
    bool PreparePassTextures(int width, int height);
    void Pixelate(int rows, int width, int height);

    SDL_Renderer* _renderer;
    RenderContext _context;
    DrawList _list;
    std::vector<Renderer*> _found;
    std::vector<Entry> _order;
    std::vector<const Material*> _warnedMaterials;
    SDL_Texture* _sceneTexture = nullptr;
    SDL_Texture* _smallTexture = nullptr;
    int _passWidth = 0;
    int _passHeight = 0;
};
} // namespace detail
