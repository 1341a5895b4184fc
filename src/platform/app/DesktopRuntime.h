#pragma once
// The game on the desktop: an SDL window, the engine's frame loop on the real clock, input from the
// mouse, the keyboard and touch screens, sound through the default device, saves in the user's
// data folder (SDL_GetPrefPath). Build the game's systems (GameModules) on GetEngine() after Open,
// then call AttachDevices, load the first scene and Run.
// While the window is minimised or hidden no frames run and the loop sleeps on SDL's events, as a
// phone app does in the background. SIGINT, SIGTERM, SIGHUP and SIGQUIT close the game like the
// window's close button, so the quit notification runs; so does a lost X connection, after which
// the process ends at once.
#include <memory>
#include <string>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

union SDL_Event;
class DesktopWindow;
class FrameClock;
class RenderSystem;
namespace detail {
class SdlEventTranslator;
}

struct DesktopConfig {
    std::string title = "Balloon Sky";
    int width = 540; // window points: portrait, like a phone
    int height = 960;
    // Name the data folder.
    std::string organisation = "BalloonSky";
    std::string application = "BalloonSky";
};

class DesktopRuntime {
public:
    DesktopRuntime();
    ~DesktopRuntime();
    DesktopRuntime(const DesktopRuntime&) = delete;
    DesktopRuntime& operator=(const DesktopRuntime&) = delete;

    // Opens the window with the game's icon (the resource "icons/balloon-sky-256.png"; a browser
    // page has none) and finds the data folder; false after one error when either fails.
    bool Open(const DesktopConfig& config = {});
    Engine& GetEngine() { return _engine; }
    // Draws the scene into the window and opens the sound device (the game runs silent without one).
    void AttachDevices();
    // Runs frames until the window is closed or the game quits, then shuts the engine down (quit
    // notification first) while the game's systems are still attached.
    void Run();
    // One pass of that loop, for a frame loop that someone else drives (a browser's): handles the
    // events, then runs and presents a frame unless the game is idle (minimised or hidden). False
    // once the game is to close; then call Finish.
    bool Step();
    void Finish();

private:
    // Handles every waiting event; false once the game is to close.
    bool PumpEvents();
    // Sleeps until an event comes, then handles it and the rest; false once the game is to close.
    bool WaitForEvents();
    bool Handle(const SDL_Event& event);
    void RefreshSizes();

    Engine _engine;
    InputQueue _queue;
    std::unique_ptr<DesktopWindow> _window;
    std::unique_ptr<detail::SdlEventTranslator> _translator;
    std::unique_ptr<RenderSystem> _render;
    std::unique_ptr<FrameClock> _clock;
};
