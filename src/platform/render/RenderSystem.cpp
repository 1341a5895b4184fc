/*
 * Makes the forms of the render system, keeps track of those alive, and reads drawn frames back as
 * images or PNG files. All creation goes through RenderSystemFactory, which adds a FrameDrawer
 * only when there is a renderer; a missing drawer is what makes a system null, and the methods
 * that need one check for it. SavePng reads the frame, encodes it in memory and then writes the
 * file, carrying one error text through the three steps.
 */
#include "platform/render/RenderSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/detail/FrameDrawer.h"
#include "platform/render/detail/OffscreenCanvas.h"
#include "platform/render/detail/SdlRenderSystem.h"

namespace {
// In order of creation, so the last one is the current one. The pointers own nothing; constructor
// and destructor keep the list true.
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

// The stream's `data1` holds the vector to append to. Returning `count` tells SDL that every item
// was written.
size_t SDLCALL AppendToBuffer(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* buffer = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    buffer->insert(buffer->end(), bytes, bytes + size * count);
    return count;
}

// The frame as PNG bytes; empty (with SDL's error set) when it cannot be encoded. SDL_image does not
// check what its writes to a stream return, so the PNG is made in memory and the file written here.
std::vector<unsigned char> EncodePng(SDL_Surface* frame) {
    std::vector<unsigned char> png;
    // Lives on the stack and is never freed by SDL: the save call gets 0 for its free flag, and
    // closing does nothing.
    SDL_RWops buffer{};
    buffer.type = SDL_RWOPS_UNKNOWN;
    buffer.size = [](SDL_RWops*) -> Sint64 { return -1; };
    // Seeking always fails, so bytes can only be appended.
    buffer.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    buffer.read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    buffer.write = AppendToBuffer;
    buffer.close = [](SDL_RWops*) { return 0; };
    buffer.hidden.unknown.data1 = &png;
    // Drops whatever a failed save had already appended, since callers take an empty result as the
    // failure.
    if (IMG_SavePNG_RW(frame, &buffer, 0) != 0) png.clear();
    return png;
}

// Writes the whole of `bytes` to `file`; false with the system's reason when any of it is not written.
bool WriteBytes(const std::string& file, const std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    // Flushed here so that a full disk shows up while its reason can still be read.
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    // Read before fclose, which may change errno.
    if (!written) error = std::strerror(errno);
    const bool closed = std::fclose(out) == 0;
    // Only when the writing went well, so that the first reason is kept.
    if (written && !closed) error = std::strerror(errno);
    return written && closed;
}
} // namespace

namespace detail {
// RenderSystem's constructor is private and this struct is its friend; std::make_unique could not
// reach it, hence the plain `new`.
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
    // Fetched before the canvas is moved: inside the call below, the move might happen first.
    SDL_Renderer* renderer = canvas->Renderer();
    return detail::RenderSystemFactory::Make(std::move(canvas), renderer);
}

RenderSystem::RenderSystem(std::unique_ptr<detail::OffscreenCanvas> canvas,
                           std::unique_ptr<detail::FrameDrawer> drawer)
    : _canvas(std::move(canvas)), _drawer(std::move(drawer)) {
    LiveSystems().push_back(this);
}

RenderSystem::~RenderSystem() {
    // Erased by value, as systems may die in any order: if A and then B were made and B dies, A is
    // current again.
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
    // Without a drawer, or when the query fails, the size stays 0.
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
    const std::vector<unsigned char> png = frame ? EncodePng(frame) : std::vector<unsigned char>();
    SDL_FreeSurface(frame);
    // SDL's reason for a failed read or encoding; WriteBytes replaces it with the system's when
    // the file is at fault.
    std::string error = SDL_GetError();
    const bool saved = !png.empty() && WriteBytes(file, png, error);
    if (!saved) Log::Error("Cannot save screenshot '" + file + "': " + error);
    return saved;
}

// A frame that cannot be read also gives none, and unlike SavePng nothing is logged.
std::optional<Image> RenderSystem::Capture() const {
    if (!_drawer) return std::nullopt;
    SDL_Surface* frame = ReadFrame(_drawer->Sdl());
    if (!frame) return std::nullopt;
    Image image{frame->w, frame->h, std::vector<Rgba8>(std::size_t(frame->w) * std::size_t(frame->h))};
    // Copied row by row, because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < frame->h; ++y)
        SDL_memcpy(&image.pixels[std::size_t(y * frame->w)],
                   static_cast<std::uint8_t*>(frame->pixels) + y * frame->pitch,
                   std::size_t(frame->w) * sizeof(Rgba8));
    SDL_FreeSurface(frame);
    return image;
}
