#include "platform/render/RenderSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/detail/FrameDrawer.h"
#include "platform/render/detail/OffscreenCanvas.h"
#include "platform/render/detail/SdlRenderSystem.h"

namespace {
std::vector<RenderSystem*>& LiveSystems() {
    static std::vector<RenderSystem*> systems;
    return systems;
}

// The current frame as an RGBA32 surface; null (with SDL's error set) when it cannot be read.
SDL_Surface* ReadFrame(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                        surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}
} // namespace

namespace detail {
struct RenderSystemFactory {
    static std::unique_ptr<RenderSystem> Make(std::unique_ptr<OffscreenCanvas> canvas,
                                              SDL_Renderer* renderer) {
        auto drawer = renderer ? std::make_unique<FrameDrawer>(renderer) : nullptr;
        return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(canvas), std::move(drawer)));
    }
};
} // namespace detail

std::unique_ptr<RenderSystem> CreateRenderSystem(SDL_Renderer* renderer) {
    return detail::RenderSystemFactory::Make(nullptr, renderer);
}

std::unique_ptr<RenderSystem> RenderSystem::CreateNull() {
    return detail::RenderSystemFactory::Make(nullptr, nullptr);
}

std::unique_ptr<RenderSystem> RenderSystem::CreateOffscreen(int width, int height) {
    auto canvas = detail::OffscreenCanvas::Create(width, height);
    if (!canvas) return nullptr;
    SDL_Renderer* renderer = canvas->Renderer();
    return detail::RenderSystemFactory::Make(std::move(canvas), renderer);
}

RenderSystem::RenderSystem(std::unique_ptr<detail::OffscreenCanvas> canvas,
                           std::unique_ptr<detail::FrameDrawer> drawer)
    : _canvas(std::move(canvas)), _drawer(std::move(drawer)) {
    LiveSystems().push_back(this);
}

RenderSystem::~RenderSystem() {
    std::erase(LiveSystems(), this);
}

RenderSystem* RenderSystem::Current() {
    return LiveSystems().empty() ? nullptr : LiveSystems().back();
}

void RenderSystem::OnRender() {
    if (_drawer) _drawer->Draw();
}

int RenderSystem::Width() const {
    int w = 0, h = 0;
    if (_drawer) SDL_GetRendererOutputSize(_drawer->Sdl(), &w, &h);
    return w;
}

int RenderSystem::Height() const {
    int w = 0, h = 0;
    if (_drawer) SDL_GetRendererOutputSize(_drawer->Sdl(), &w, &h);
    return h;
}

bool RenderSystem::SavePng(const std::string& file) const {
    if (!_drawer) {
        Log::Error("Cannot save screenshot '" + file + "': nothing is rendered (no render target)");
        return false;
    }
    SDL_Surface* frame = ReadFrame(_drawer->Sdl());
    bool saved = frame && IMG_SavePNG(frame, file.c_str()) == 0;
    SDL_FreeSurface(frame);
    if (!saved) Log::Error("Cannot save screenshot '" + file + "': " + SDL_GetError());
    return saved;
}

std::optional<Image> RenderSystem::Capture() const {
    if (!_drawer) return std::nullopt;
    SDL_Surface* frame = ReadFrame(_drawer->Sdl());
    if (!frame) return std::nullopt;
    Image image{frame->w, frame->h, std::vector<Rgba8>(std::size_t(frame->w) * std::size_t(frame->h))};
    for (int y = 0; y < frame->h; ++y)
        SDL_memcpy(&image.pixels[std::size_t(y * frame->w)],
                   static_cast<std::uint8_t*>(frame->pixels) + y * frame->pitch,
                   std::size_t(frame->w) * sizeof(Rgba8));
    SDL_FreeSurface(frame);
    return image;
}
