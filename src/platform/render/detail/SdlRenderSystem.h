#pragma once
// For runtimes with a window: a render system drawing onto an SDL renderer the caller owns. The
// caller presents the frame (SDL_RenderPresent) after Engine::RunFrame and keeps the renderer alive
// until the system is removed and destroyed. The output size is read every frame, so resizes and
// high-density drawables need nothing more; keep Screen at that same pixel size.
#include <SDL.h>

#include <memory>

#include "platform/render/RenderSystem.h"

std::unique_ptr<RenderSystem> CreateRenderSystem(SDL_Renderer* renderer);
