#include "platform/input/Input.h"

#include <algorithm>

void InputQueue::HoldTouch(int fingerId, Vec2 screen) {
    for (Finger& f : _fingers)
        if (f.id == fingerId && !f.released) {
            f.position = screen;
            return;
        }
    _fingers.push_back({fingerId, screen, true, false});
}

void InputQueue::ReleaseTouch(int fingerId) {
    for (Finger& f : _fingers)
        if (f.id == fingerId) f.released = true;
}

void InputQueue::Tap(Vec2 screen, int fingerId) {
    _fingers.push_back({fingerId, screen, true, true});
}

void InputQueue::MouseButtonDown(int button) {
    if (button < 0 || button > 2) return;
    _pressed[button] = true;
    _held[button] = true;
}

void InputQueue::MouseButtonUp(int button) {
    if (button < 0 || button > 2) return;
    _released[button] = true;
    _held[button] = false;
}

void Input::Snapshot(InputQueue& q) {
    _touches.clear();
    for (InputQueue::Finger& f : q._fingers) {
        TouchPhase phase = f.isNew      ? TouchPhase::Began
                           : f.released ? TouchPhase::Ended
                                        : TouchPhase::Stationary;
        _touches.push_back({f.id, f.position, phase});
        f.isNew = false;
    }
    std::erase_if(q._fingers, [](const InputQueue::Finger& f) { return f.released; });
    for (int b = 0; b < 3; ++b) {
        _down[b] = q._pressed[b];
        _up[b] = q._released[b];
        _held[b] = q._held[b] || q._pressed[b];
        q._pressed[b] = q._released[b] = false;
    }
    _mouse = q._mouse;
    _anyKeyDown = q._keyDown;
    q._keyDown = false;
}

void Input::Clear() {
    _touches.clear();
    std::fill(std::begin(_down), std::end(_down), false);
    std::fill(std::begin(_held), std::end(_held), false);
    std::fill(std::begin(_up), std::end(_up), false);
    _mouse = {};
    _anyKeyDown = false;
}
