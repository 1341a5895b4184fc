/*
 * Sends each SDL event one of three ways: input goes into the queue, changes of the window's state
 * may reach the engine as a pause notification, and what is left to the runtime comes back as a
 * command. Mouse and finger positions are scaled with the sizes last given to SetSizes, so after
 * RESIZED the runtime has to pass the new sizes before later positions come out right. Pausing
 * depends on three flags that change only in SetPauseState.
 */
#include "platform/app/detail/SdlEventTranslator.h"

#include "platform/scene/Engine.h"

namespace detail {
// A size of zero or less is ignored and the last good sizes stay. Together with the starting value
// of 1 this keeps the divisions in FromWindowPoint from dividing by zero.
void SdlEventTranslator::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;
    _windowWidth = windowWidth;
    _windowHeight = windowHeight;
    _pixelWidth = pixelWidth;
    _pixelHeight = pixelHeight;
}

// SDL counts window points from the top left; the point's centre is taken.
Vec2 SdlEventTranslator::FromWindowPoint(int x, int y) const {
    // With a window of 540 x 960 points and a drawable of 1080 x 1920 pixels both scales are 2, so
    // point (0, 0) becomes (1, 1919): half a point in from the left, half a point down from the
    // top.
    const float sx = float(_pixelWidth) / float(_windowWidth);
    const float sy = float(_pixelHeight) / float(_windowHeight);
    return {(float(x) + 0.5f) * sx, float(_pixelHeight) - (float(y) + 0.5f) * sy};
}

// Finger positions are fractions of the window, so only the drawable size matters: (0.25, 0.25) on
// 1080 x 1920 gives (270, 1440).
Vec2 SdlEventTranslator::FromNormalised(float x, float y) const {
    return {x * float(_pixelWidth), (1.f - y) * float(_pixelHeight)};
}

SdlEventTranslator::Command SdlEventTranslator::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return Command::QUIT;
    case SDL_WINDOWEVENT:
        return HandleWindow(event.window);
    case SDL_KEYDOWN:
        return HandleKey(event.key);
    case SDL_KEYUP:
        _queue.KeyUp(KeyFromSdl(event.key.keysym.sym));
        break;
    case SDL_TEXTINPUT:
        _queue.TextInput(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            _queue.MouseMove(FromWindowPoint(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) HandleMouseButton(event.button);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
        _queue.HoldTouch(int(event.tfinger.fingerId), FromNormalised(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        _queue.ReleaseTouch(int(event.tfinger.fingerId));
        break;
    default:
        break;
    }
    return Command::NONE;
}

SdlEventTranslator::Command SdlEventTranslator::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        SetPauseState(true, _hidden, _focused);
        break;
    // A minimised window can come back straight to maximised, so either event clears the flag.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        SetPauseState(false, _hidden, _focused);
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        SetPauseState(_minimised, true, _focused);
        break;
    case SDL_WINDOWEVENT_SHOWN:
        SetPauseState(_minimised, false, _focused);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SetPauseState(_minimised, _hidden, false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SetPauseState(_minimised, _hidden, true);
        break;
    // SDL sends this for every change of size, also for one the program made itself;
    // SDL_WINDOWEVENT_RESIZED leaves those out.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return Command::RESIZED;
    default:
        break;
    }
    return Command::NONE;
}

KeyCode SdlEventTranslator::KeyFromSdl(SDL_Keycode key) {
    switch (key) {
    case SDLK_TAB:
        return KeyCode::TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::RETURN;
    case SDLK_SPACE:
        return KeyCode::SPACE;
    case SDLK_ESCAPE:
        return KeyCode::ESCAPE;
    case SDLK_BACKSPACE:
        return KeyCode::BACKSPACE;
    case SDLK_DELETE:
        return KeyCode::DELETE;
    case SDLK_LEFT:
        return KeyCode::LEFT;
    case SDLK_RIGHT:
        return KeyCode::RIGHT;
    case SDLK_UP:
        return KeyCode::UP;
    case SDLK_DOWN:
        return KeyCode::DOWN;
    case SDLK_HOME:
        return KeyCode::HOME;
    case SDLK_END:
        return KeyCode::END;
    default:
        return KeyCode::OTHER;
    }
}

// F11 and Alt+Enter belong to the window; every other key press is the game's (auto-repeats too,
// for moving through menus, but they are no fresh press).
SdlEventTranslator::Command SdlEventTranslator::HandleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    // Auto-repeats of these keys are swallowed: holding F11 would otherwise flip the window back
    // and forth.
    if (key == SDLK_F11 || (enter && (event.keysym.mod & KMOD_ALT)))
        return event.repeat ? Command::NONE : Command::TOGGLE_FULLSCREEN;
    _queue.KeyDown(KeyFromSdl(key), (event.keysym.mod & KMOD_SHIFT) != 0, event.repeat != 0);
    return Command::NONE;
}

void SdlEventTranslator::HandleMouseButton(const SDL_MouseButtonEvent& event) {
    int button = -1;
    switch (event.button) {
    case SDL_BUTTON_LEFT:
        button = 0;
        break;
    case SDL_BUTTON_RIGHT:
        button = 1;
        break;
    case SDL_BUTTON_MIDDLE:
        button = 2;
        break;
    default:
        return;
    }
    // The position is queued before the button, so the click lands where it was made even if no
    // motion event came first.
    _queue.MouseMove(FromWindowPoint(event.x, event.y));
    if (event.type == SDL_MOUSEBUTTONDOWN)
        _queue.MouseButtonDown(button);
    else
        _queue.MouseButtonUp(button);
}

void SdlEventTranslator::SetPauseState(bool minimised, bool hidden, bool focused) {
    // The state is compared before and after, since several events can belong to one change. If
    // minimising also takes the focus, the first event pauses and notifies, and the second finds
    // the application paused already and stays quiet. The flags are stored before the call, so
    // IsPaused() already gives the new answer during it.
    const bool wasPaused = IsPaused();
    _minimised = minimised;
    _hidden = hidden;
    _focused = focused;
    if (IsPaused() != wasPaused) _engine.NotifyApplicationPause();
}
} // namespace detail
