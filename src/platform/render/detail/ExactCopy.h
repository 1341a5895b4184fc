#pragma once
// Draws part of a texture (all of it for an empty part) into another at `where`, replacing its pixels
// there, while the frame being drawn keeps its target, viewport and clip and the texture its shading.
#include <SDL.h>

namespace detail {
bool ExactCopy(SDL_Renderer* renderer, SDL_Texture* from, SDL_Rect part, SDL_Texture* into,
               const SDL_Rect& where, SDL_RendererFlip flip);
} // namespace detail
