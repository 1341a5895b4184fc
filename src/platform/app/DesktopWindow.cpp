/*
 * Opens an SDL window with its renderer, and reports its size and frame timing. Open has to
 * succeed before the other methods are used, as they hand the window and renderer straight to SDL.
 * When Open fails partway, what it has made stays in the members for the destructor to take down.
 */
#include "platform/app/DesktopWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "platform/base/Log.h"

namespace {
WindowSize FitToScreen(WindowSize wanted) {
    SDL_Rect usable;
    // When the first display's bounds are unknown the wanted size stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return wanted;
    // One factor for both sides keeps the shape, and 1.0 keeps a small window from growing: 540 by
    // 960 on a usable 1920 by 720 scales by 0.75 to 405 by 720.
    const double scale = std::min({1.0, double(usable.w) / wanted.width, double(usable.h) / wanted.height});
    return {std::max(1, int(wanted.width * scale)), std::max(1, int(wanted.height * scale))};
}

// SDL falls back to drivers that show nothing when there is no display; the game uses them only
// when SDL_VIDEODRIVER asks for them.
bool ChosenOnPurpose(const char* driver) {
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy") return true;
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The hint may list several drivers, separated by commas, so the name is looked for inside it.
    return wanted && std::string(wanted).find(name) != std::string::npos;
}
} // namespace

DesktopWindow::~DesktopWindow() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    // Closes all of SDL, not just video, so it comes after the renderer and window are gone.
    if (_videoStarted) SDL_Quit();
}

bool DesktopWindow::Open(const std::string& title, WindowSize size, std::string& error) {
    // FitToScreen divides by both sides, so zero must not get past here.
    if (size.width <= 0 || size.height <= 0) {
        error = "the window size must be positive";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set before the later checks, so that SDL is still shut down when one of them fails.
    _videoStarted = true;
    if (!ChosenOnPurpose(SDL_GetCurrentVideoDriver())) {
        error = "there is no display to show it on";
        return false;
    }
    size = FitToScreen(size);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        error = SDL_GetError();
        return false;
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_PRESENTVSYNC);
    // A renderer without vsync is better than none.
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, 0);
    if (!_renderer) {
        error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    // Asks the renderer what it really does instead of trusting the request. When it cannot say,
    // the answer is no vsync, and the runtime paces the frames.
    _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    return true;
}

WindowSize DesktopWindow::PointSize() const {
    WindowSize s;
    SDL_GetWindowSize(_window, &s.width, &s.height);
    return s;
}

WindowSize DesktopWindow::PixelSize() const {
    WindowSize s;
    SDL_GetRendererOutputSize(_renderer, &s.width, &s.height);
    return s;
}

int DesktopWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when it is unspecified. The result must stay positive, as the
    // runtime divides by it.
    if (SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

bool DesktopWindow::SetIcon(const std::string& file, std::string& error) {
    SDL_Surface* icon = file.empty() ? nullptr : IMG_Load(file.c_str());
    if (!icon) {
        error = file.empty() ? "no icon file" : IMG_GetError();
        return false;
    }
    SDL_SetWindowIcon(_window, icon);
    // SDL keeps its own copy of the icon.
    SDL_FreeSurface(icon);
    return true;
}

// The windowed size is put back by hand on leaving fullscreen: not every window manager restores
// it, and without one SDL keeps the fullscreen size.
void DesktopWindow::ToggleFullscreen() {
    // The desktop flag includes the bit of plain fullscreen, so the whole mask is compared.
    const bool fullscreen =
        (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Noted before the switch, while the window still has its own size.
    if (!fullscreen) _windowedSize = PointSize();
    if (SDL_SetWindowFullscreen(_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("Cannot change to or from fullscreen: ") + SDL_GetError());
        return;
    }
    if (fullscreen) SDL_SetWindowSize(_window, _windowedSize.width, _windowedSize.height);
}
