/*
 * Copies a texture, or part of it, into another texture pixel for pixel, with no blending or
 * tinting. The blend mode, colour and alpha of `from`, and the renderer's target, viewport and
 * clip, are read first and put back whether or not the copy worked.
 */
#include "platform/render/detail/ExactCopy.h"

namespace detail {
bool ExactCopy(SDL_Renderer* renderer, SDL_Texture* from, SDL_Rect part, SDL_Texture* into,
               const SDL_Rect& where, SDL_RendererFlip flip) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetClipRect(renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    SDL_GetTextureBlendMode(from, &blend);
    SDL_GetTextureColorMod(from, &r, &g, &b);
    SDL_GetTextureAlphaMod(from, &a);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    // A `part` of zero width means the whole of `from`. A failed target switch skips the copy and
    // gives false.
    bool made = SDL_SetRenderTarget(renderer, into) == 0 &&
                SDL_RenderCopyEx(renderer, from, part.w > 0 ? &part : nullptr, &where, 0, nullptr, flip) == 0;
    SDL_SetRenderTarget(renderer, target);
    // The viewport and clip go back after the target, since switching targets changes them.
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(from, blend);
    SDL_SetTextureColorMod(from, r, g, b);
    SDL_SetTextureAlphaMod(from, a);
    return made;
}
} // namespace detail
