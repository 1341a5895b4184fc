#include "platform/app/DesktopRuntime.h"

#include <SDL.h>

#include "platform/app/DesktopWindow.h"
#include "platform/app/FrameClock.h"
#include "platform/app/detail/DisplayLoss.h"
#include "platform/app/detail/QuitSignals.h"
#include "platform/app/detail/SdlEventTranslator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/loading/Resources.h"
#include "platform/render/PictureCache.h"
#include "platform/render/detail/SdlRenderSystem.h"
#include <cstdlib>

namespace {
// The engine whose quit notification runs when the display is lost.
Engine* OpenEngine = nullptr;

[[maybe_unused]] constexpr const char* IconResource = "icons/balloon-sky-256.png";
// While idle the loop still wakes this often: a quit signal is seen only when the loop looks, and a
// blocked wait on the display does not end for a signal.
[[maybe_unused]] constexpr int IdleWakeMilliseconds = 250;

bool FindDataFolder(const DesktopConfig& config, std::string& error) {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    // The XDG rules say to ignore a relative XDG_DATA_HOME; SDL would take it from the current folder,
    // and a start from another folder would show fresh slots.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] != '/') unsetenv("XDG_DATA_HOME");
#endif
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

[[maybe_unused]] void WaitForFrameEnd(std::uint64_t frameStart, int framesPerSecond) {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    // At 60 frames a second and 1,000,000,000 ticks a second a frame lasts 16,666,666 ticks. If 10
    // ms are used up, 6,666,666 ticks remain and the delay is 6 ms: it rounds down, so the sleep
    // asked for does not pass the frame's end. The rate must not be zero.
    const std::uint64_t end = frameStart + frequency / std::uint64_t(framesPerSecond);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < end) SDL_Delay(Uint32((end - now) * 1000 / frequency));
}
} // namespace

DesktopRuntime::DesktopRuntime() : _window(std::make_unique<DesktopWindow>()) {}

DesktopRuntime::~DesktopRuntime() {
    if (OpenEngine == &_engine) OpenEngine = nullptr;
    if (_render) _engine.RemoveSystem(_render.get());
}

bool DesktopRuntime::Open(const DesktopConfig& config) {
    std::string error;
    if (!_window->Open(config.title, {config.width, config.height}, error)) {
        Log::Error("Cannot open the game window: " + error);
        return false;
    }
    // Making the window and its renderer hides and shows it: that is no pause.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
#ifndef __EMSCRIPTEN__
    // A page's icons are the site's; the web build carries no window icon.
    if (!_window->SetIcon(Resources::FindFile(IconResource), error))
        Log::Warning("Cannot show the game's icon (" + std::string(IconResource) + "): " + error);
#endif
    if (!FindDataFolder(config, error)) {
        Log::Error("Cannot find a folder for the saved games: " + error);
        return false;
    }
    PictureCache::SetFolder(PictureCache::UserFolder(config.organisation, config.application));
    _translator = std::make_unique<detail::SdlEventTranslator>(_queue, _engine);
    RefreshSizes();
    Input::Clear();
    Application::ResetQuit();
    detail::CatchQuitSignals();
    OpenEngine = &_engine;
    detail::CatchDisplayLoss([] {
        if (OpenEngine) OpenEngine->NotifyApplicationQuit();
    });
    return true;
}

void DesktopRuntime::AttachDevices() {
    // A second call keeps the render system it has, so the engine is not given another.
    if (!_render) {
        _render = CreateRenderSystem(_window->Renderer());
        _engine.AddSystem(_render.get());
    }
    if (AudioSystem* audio = AudioSystem::Current()) audio->OpenDevice();
}

void DesktopRuntime::Run() {
    // Started here and not in Open, so the time spent loading the first scene is not part of the
    // first frame.
    _clock = std::make_unique<FrameClock>(SDL_GetPerformanceFrequency(), SDL_GetPerformanceCounter());
    while (Step()) {
    }
    Finish();
}

bool DesktopRuntime::Step() {
    if (Application::QuitRequested()) return false;
    if (!_clock)
        _clock = std::make_unique<FrameClock>(SDL_GetPerformanceFrequency(), SDL_GetPerformanceCounter());
    if (_translator->IsIdle()) {
        if (!WaitForEvents()) return false;
        // Game time goes on from where it stopped, not by the time spent away.
        if (!_translator->IsIdle()) _clock->Restart(SDL_GetPerformanceCounter());
        return true;
    }
    const std::uint64_t frameStart = SDL_GetPerformanceCounter();
    if (!PumpEvents()) return false;
    if (_translator->IsIdle()) return true;
    Input::Snapshot(_queue);
    _engine.RunFrame(_clock->Next(SDL_GetPerformanceCounter()));
    SDL_RenderPresent(_window->Renderer());
#ifndef __EMSCRIPTEN__
    // A browser paces its own frame loop; sleeping there would only stall the page.
    if (!_window->HasVsync()) WaitForFrameEnd(frameStart, _window->RefreshRate());
#else
    (void)frameStart;
#endif
    return true;
}

void DesktopRuntime::Finish() {
    _engine.Shutdown();
}

bool DesktopRuntime::PumpEvents() {
    // Read again on each pass before events are translated, because mouse positions are scaled by
    // these sizes.
    RefreshSizes();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!Handle(event)) return false;
    return true;
}

bool DesktopRuntime::WaitForEvents() {
#ifndef __EMSCRIPTEN__
    SDL_Event event;
    // On a timeout there is no event to handle; the pump below still runs and Step returns true,
    // so a quit request is noticed on the next pass. In a browser there is no wait, since blocking
    // would stall the page.
    if (SDL_WaitEventTimeout(&event, IdleWakeMilliseconds) && !Handle(event)) return false;
#endif
    return PumpEvents();
}

bool DesktopRuntime::Handle(const SDL_Event& event) {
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
    return true;
}

// The engine's screen is the drawable in pixels, which is larger than the window on high-density
// screens.
void DesktopRuntime::RefreshSizes() {
    const WindowSize points = _window->PointSize();
    const WindowSize pixels = _window->PixelSize();
    _translator->SetSizes(points.width, points.height, pixels.width, pixels.height);
    // A window may report no drawable area, for example while minimised; the engine then keeps its
    // last real screen size.
    if (pixels.width > 0 && pixels.height > 0) Screen::SetSize(pixels.width, pixels.height);
}
