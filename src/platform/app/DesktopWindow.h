#pragma once
// The game's desktop window: an SDL window with a vsync renderer, resizable, drawn at the full pixel
// density of the screen. Owns SDL's video for its lifetime.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

struct WindowSize {
    int width = 0;
    int height = 0;
};

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens a window of `size` points (made smaller, in proportion, when the screen cannot hold
    // it); false with `error` when SDL, the window or its renderer cannot be made.
    bool Open(const std::string& title, WindowSize size, std::string& error);
    SDL_Renderer* Renderer() const { return _renderer; }
    // In points, the unit of mouse positions.
    WindowSize PointSize() const;
    // In drawable pixels.
    WindowSize PixelSize() const;
    // Whether presenting waits for the screen's refresh; without it the runtime paces frames itself.
    bool HasVsync() const { return _vsync; }
    // Of the screen the window is on; 60 when the screen does not say.
    int RefreshRate() const;
    // Shows the picture in `file` (PNG or SVG) as the window's icon; false with `error` when it
    // cannot be read.
    bool SetIcon(const std::string& file, std::string& error);
    // Between a window and desktop fullscreen.
    void ToggleFullscreen();

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _videoStarted = false;
    bool _vsync = false;
    WindowSize _windowedSize;
};
