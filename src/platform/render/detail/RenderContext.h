#pragma once
// The SDL side of drawing: the texture and text caches of one SDL renderer, which give draw lists
// their textures, and the replay of a finished draw list as SDL calls: batched geometry, and on the
// software renderer each sprite as one copy, which it draws faster than two triangles, from a copy
// scaled once where the sprite keeps its size, or scaled alone into a scratch texture where it changes,
// and each texture copied one way only (its twins take the others).
#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/detail/GradientCache.h"
#include "platform/render/detail/ScaledCopyCache.h"
#include "platform/render/detail/TextCache.h"
#include "platform/render/detail/TextureCache.h"
#include "platform/render/detail/TextureTwins.h"

namespace detail {
class RenderContext final : public DrawTextureSource {
public:
    explicit RenderContext(SDL_Renderer* renderer);
    ~RenderContext() override;
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* Sdl() const { return _renderer; }
    void SetFrame(long long frame) {
        _frame = frame;
        _twins.SetFrame(frame);
    }

    DrawTexture SpriteTexture(const Sprite& sprite, float pixelScale) override;
    DrawTexture TextTexture(const Font& font, int pixelSize, int alignment, std::string_view text) override;
    DrawTexture DiscTexture() override;
    DrawTexture GradientTexture(Rgba8 bottom, Rgba8 top, int rows) override;

    // Draws the list onto the current render target.
    void Execute(const DrawList& list);
    // Tidies the caches once the frame is drawn.
    void EndFrame();

private:
    static DrawTexture ToDraw(const CachedTexture* texture);
    void CopySprites(const DrawList& list, const DrawCommand& command);
    void CopyPart(const DrawCommand& command, const DrawSprite& sprite, SDL_RendererFlip flip);
    // SDL scales a copy that crosses the target's edges through a temporary surface.
    bool CrossesEdge(const SDL_FRect& r) const;
    SDL_Renderer* _renderer;
    bool _software;
    long long _frame = 0;
    SDL_Rect _target{}; // the viewport of the list being drawn: the whole target
    TextureCache _textures;
    TextCache _texts;
    GradientCache _gradient;
    SDL_Texture* _sky = nullptr; // the gradient's texture, whose pixels change: never twinned
    TextureTwins _twins;
    ScaledCopyCache _scaled;
    std::vector<SDL_Texture*> _dropped;
    SDL_Texture* _disc = nullptr;
};
} // namespace detail
