#pragma once
// Turns SDL events into the engine's input queue and application notifications. Positions become
// drawable pixels with the origin at the lower left, so a high-density window reads like any
// other. Mouse events that SDL makes up from touches are dropped: the touch arrives as a finger.
// Minimising, hiding or leaving the window pauses the application, restoring, showing and returning
// resumes it; each change is one pause notification. A minimised or hidden window is idle: the
// runtime runs no frames until it comes back.
#include <SDL.h>

#include "platform/base/Math.h"
#include "platform/input/Input.h"

class Engine;

namespace detail {
class SdlEventTranslator {
public:
    enum class Command { NONE, QUIT, TOGGLE_FULLSCREEN, RESIZED };

    SdlEventTranslator(InputQueue& queue, Engine& engine) : _queue(queue), _engine(engine) {}
    // The window's size in points (mouse positions) and its drawable size in pixels.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // What the runtime must do about the event, once its input is queued.
    Command Handle(const SDL_Event& event);
    bool IsPaused() const { return IsIdle() || !_focused; }
    bool IsIdle() const { return _minimised || _hidden; }
    static KeyCode KeyFromSdl(SDL_Keycode key);

private:
    Vec2 FromWindowPoint(int x, int y) const;
    Vec2 FromNormalised(float x, float y) const;
    Command HandleWindow(const SDL_WindowEvent& event);
    Command HandleKey(const SDL_KeyboardEvent& event);
    void HandleMouseButton(const SDL_MouseButtonEvent& event);
    void SetPauseState(bool minimised, bool hidden, bool focused);

    InputQueue& _queue;
    Engine& _engine;
    int _windowWidth = 1, _windowHeight = 1;
    int _pixelWidth = 1, _pixelHeight = 1;
    bool _minimised = false;
    bool _hidden = false;
    bool _focused = true;
};
} // namespace detail
