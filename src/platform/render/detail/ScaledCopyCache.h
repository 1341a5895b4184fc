#pragma once
// Smoothly scaled (and mirrored) copies of textures at the sizes sprites are drawn, for a software
// renderer. SDL scales a blended copy smoothly by stretching it into a temporary surface on every
// call, and mirrors one through more (four to ten allocations and another pass over the pixels); a
// sprite that keeps its size draws from a copy made once instead, the same pixels. A copy is made
// only once it is asked for on SteadyFrames frames running; a size that keeps changing (a tween, an
// effect that grows) is scaled into a scratch texture kept for the purpose, which the next Get may
// overwrite once SDL has drawn what was queued from it; one per shade it is drawn in (tinted or not,
// faded or not), so that each is drawn one way. Copies not asked for in a while are dropped; at most
// Capacity are kept. A texture is scaled from its twin that is copied without blending.
#include <SDL.h>

#include <vector>

#include "platform/render/detail/TextureTwins.h"

namespace detail {
class ScaledCopyCache {
public:
    static constexpr int Capacity = 256;
    static constexpr long long KeptFrames = 120;
    static constexpr int SteadyFrames = 4;
    static constexpr int ScratchSide = 1024; // larger sizes are left to SDL

    ScaledCopyCache(SDL_Renderer* renderer, TextureTwins& twins);
    ~ScaledCopyCache();
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    // A texture whose top-left width x height pixels are the part `source` of `texture` (all of it
    // when empty) scaled to that size and mirrored by `flip`, or null when it should be drawn scaled
    // as it is. `shade` (TextureTwins::ShadeOf) is how it will be drawn.
    SDL_Texture* Get(SDL_Texture* texture, SDL_Rect source, int width, int height, SDL_RendererFlip flip,
                     unsigned shade, long long frame);
    // The same, scaled now into the scratch texture of that shade (overwritten by its next scaling),
    // with the texture's current scale mode; null when it is too large for it.
    SDL_Texture* Scratch(SDL_Texture* texture, SDL_Rect source, int width, int height, SDL_RendererFlip flip,
                         unsigned shade);
    // Frees the copies of a texture that is going away.
    void Forget(SDL_Texture* texture);
    void Trim(long long frame);
    int Copies() const;

private:
    struct Entry {
        SDL_Texture* source = nullptr;
        SDL_Rect part{};
        int width = 0, height = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        long long lastAsked = -1;
        int streak = 1; // frames running it was asked for
        SDL_Texture* copy = nullptr;
    };
    SDL_Texture* Make(SDL_Texture* source, SDL_Rect part, int width, int height, SDL_RendererFlip flip);
    bool Scale(SDL_Texture* source, SDL_Rect part, SDL_Texture* into, int width, int height,
               SDL_RendererFlip flip);
    static Uint32 FormatOf(SDL_Texture* texture);
    void Drop(SDL_Texture* copy);
    struct ScratchTexture {
        Uint32 format = 0; // that of the textures scaled into it, which SDL scales without a go-between
        unsigned shade = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    SDL_Renderer* _renderer;
    TextureTwins& _twins;
    std::vector<ScratchTexture> _scratches; // one per texture format and shade met
    std::vector<Entry> _entries;            // Capacity, reserved once
};
} // namespace detail
