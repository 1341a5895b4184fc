#pragma once
// What renderers draw with during one frame on one SDL renderer: the view (world and screen points
// to SDL pixels), the texture and text caches, and a geometry batch that is sent to SDL when the
// texture changes or the frame ends. Coordinates given here are SDL pixels (origin top left).
#include <SDL.h>

#include <array>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/render/detail/TextCache.h"
#include "platform/render/detail/TextureCache.h"

class Camera;
class Font;
class Sprite;
class Transform;

namespace detail {
class RenderContext {
public:
    explicit RenderContext(SDL_Renderer* renderer);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* Sdl() const { return _renderer; }
    void BeginFrame(int width, int height, const Camera& camera, long long frame);
    // Sends what is batched and tidies the caches.
    void EndFrame();

    int Width() const { return _width; }
    int Height() const { return _height; }
    long long Frame() const { return _frame; }
    // World (x, y) to SDL pixels.
    const Affine2D& WorldView() const { return _worldView; }
    // Screen pixels (origin lower left, y up) to SDL pixels.
    const Affine2D& ScreenView() const { return _screenView; }
    // A transform's local (x, y) to world (x, y).
    static Affine2D LocalToWorld(const Transform& transform);

    const CachedTexture* SpriteTexture(const Sprite& sprite, float pixelScale) {
        return _textures.Get(sprite, pixelScale);
    }
    const CachedTexture* TextTexture(const Font& font, int pixelSize, int alignment, std::string_view text) {
        return _texts.Get(font, pixelSize, alignment, text, _frame);
    }
    // A soft white disc for particles without a sprite.
    SDL_Texture* DiscTexture();

    // Starts (or continues) a batch drawn with `texture` (null: plain colour); returns the index that
    // the next added vertex gets.
    int Begin(SDL_Texture* texture);
    void Vertex(Vec2 position, SDL_Color color, Vec2 uv);
    void Index(int index) { _indices.push_back(index); }
    // Corners in order lower left, lower right, upper right, upper left of the picture, with the
    // texture rectangle's matching corners and a colour each.
    void Quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
              const std::array<SDL_Color, 4>& colors);
    void Flush();

    static SDL_Color ToSdl(Color c);
    // Picture corners of a texture rectangle, optionally mirrored.
    static std::array<Vec2, 4> QuadUvs(bool flipX, bool flipY);

private:
    SDL_Renderer* _renderer;
    int _width = 0;
    int _height = 0;
    long long _frame = 0;
    Affine2D _worldView;
    Affine2D _screenView;
    TextureCache _textures;
    TextCache _texts;
    SDL_Texture* _disc = nullptr;
    SDL_Texture* _batchTexture = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};
} // namespace detail
