#include "platform/app/DesktopRuntime.h"

#include <SDL.h>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/app/DesktopWindow.h"
#include "platform/app/FrameClock.h"
#include "platform/app/detail/SdlEventTranslator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/detail/SdlRenderSystem.h"

namespace {
// Without vsync (or while minimised, when presenting returns at once) frames are held to this
// rate, so the loop does not spin a core.
constexpr int PacedFramesPerSecond = 60;

bool FindDataFolder(const DesktopConfig& config, std::string& error) {
    char* path = SDL_GetPrefPath(config.organisation.c_str(), config.application.c_str());
    if (!path) {
        error = SDL_GetError();
        return false;
    }
    std::string folder(path);
    SDL_free(path);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    Application::SetPersistentDataPath(folder);
    return true;
}

void WaitForFrameEnd(std::uint64_t frameStart) {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t end = frameStart + frequency / PacedFramesPerSecond;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < end) SDL_Delay(Uint32((end - now) * 1000 / frequency));
}
} // namespace

DesktopRuntime::DesktopRuntime() : _window(std::make_unique<DesktopWindow>()) {}

DesktopRuntime::~DesktopRuntime() {
    if (_render) _engine.RemoveSystem(_render.get());
}

bool DesktopRuntime::Open(const DesktopConfig& config) {
    std::string error;
    if (!_window->Open(config.title, {config.width, config.height}, error)) {
        Log::Error("Cannot open the game window: " + error);
        return false;
    }
    if (!FindDataFolder(config, error)) {
        Log::Error("Cannot find a folder for the saved games: " + error);
        return false;
    }
    _translator = std::make_unique<detail::SdlEventTranslator>(_queue, _engine);
    RefreshSizes();
    Input::Clear();
    Application::ResetQuit();
    return true;
}

void DesktopRuntime::AttachDevices() {
    if (!_render) {
        _render = CreateRenderSystem(_window->Renderer());
        _engine.AddSystem(_render.get());
    }
    if (AudioSystem* audio = AudioSystem::Current()) audio->OpenDevice();
}

void DesktopRuntime::Run() {
    FrameClock clock(SDL_GetPerformanceFrequency(), SDL_GetPerformanceCounter());
    std::uint64_t frameStart = SDL_GetPerformanceCounter();
    while (PumpEvents() && !Application::QuitRequested()) {
        Input::Snapshot(_queue);
        _engine.RunFrame(clock.Next(SDL_GetPerformanceCounter()));
        SDL_RenderPresent(_window->Renderer());
        if (!_window->HasVsync() || _window->IsMinimised()) WaitForFrameEnd(frameStart);
        frameStart = SDL_GetPerformanceCounter();
    }
    _engine.Shutdown();
}

bool DesktopRuntime::PumpEvents() {
    RefreshSizes();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (_translator->Handle(event)) {
        case detail::SdlEventTranslator::Command::QUIT:
            return false;
        case detail::SdlEventTranslator::Command::TOGGLE_FULLSCREEN:
            _window->ToggleFullscreen();
            break;
        case detail::SdlEventTranslator::Command::RESIZED:
            RefreshSizes();
            break;
        case detail::SdlEventTranslator::Command::NONE:
            break;
        }
    }
    return true;
}

// The engine's screen is the drawable in pixels, which is larger than the window on high-density
// screens.
void DesktopRuntime::RefreshSizes() {
    const WindowSize points = _window->PointSize();
    const WindowSize pixels = _window->PixelSize();
    _translator->SetSizes(points.width, points.height, pixels.width, pixels.height);
    if (pixels.width > 0 && pixels.height > 0) Screen::SetSize(pixels.width, pixels.height);
}
