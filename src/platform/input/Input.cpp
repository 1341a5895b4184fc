/*
 * Gathers input events between frames and turns them into one frame's fixed state. The InputQueue
 * methods only record; Input::Snapshot copies the record into Input's static fields and resets the
 * parts that last one frame, while held fingers and buttons stay queued. Claims are made during a
 * frame and outlive the snapshot, so later frames keep hiding the same press.
 */
#include "platform/input/Input.h"

#include <algorithm>

void InputQueue::HoldTouch(int fingerId, Vec2 screen) {
    // Released entries are skipped, so a finger that lifts and lands again before the snapshot
    // gets a second entry instead of reviving the old one.
    for (Finger& f : _fingers)
        if (f.id == fingerId && !f.released) {
            f.position = screen;
            return;
        }
    _fingers.push_back({fingerId, screen, true, false});
}

void InputQueue::ReleaseTouch(int fingerId) {
    // The entry is only marked; Snapshot still has to report it before erasing it.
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

void InputQueue::KeyDown(KeyCode key, bool shift, bool repeat) {
    if (!repeat) _keyDown = true;
    _keys.push_back({key, true, shift});
}

void InputQueue::KeyUp(KeyCode key) {
    _keys.push_back({key, false, false});
}

void Input::Snapshot(InputQueue& q) {
    // Claims end with the frame in which their finger or button was seen going up.
    std::erase_if(_claimedFingers, [](int id) {
        // Reads the previous frame's touches, so this must run before the lists are cleared below.
        for (const Touch& t : _allTouches)
            if (t.fingerId == id) return t.phase == TouchPhase::Ended;
        return true;
    });
    // _held is still last frame's here, so the claim also covers the frame that reports the
    // button's release.
    for (int b = 0; b < 3; ++b)
        if (_claimed[b] && !_held[b]) _claimed[b] = false;

    _allTouches.clear();
    _touches.clear();
    for (InputQueue::Finger& f : q._fingers) {
        // New wins over released: a tap shows up once as Began and is then erased, with no Ended.
        TouchPhase phase = f.isNew      ? TouchPhase::Began
                           : f.released ? TouchPhase::Ended
                                        : TouchPhase::Stationary;
        _allTouches.push_back({f.id, f.position, phase});
        if (std::find(_claimedFingers.begin(), _claimedFingers.end(), f.id) == _claimedFingers.end())
            _touches.push_back({f.id, f.position, phase});
        f.isNew = false;
    }
    std::erase_if(q._fingers, [](const InputQueue::Finger& f) { return f.released; });
    for (int b = 0; b < 3; ++b) {
        _down[b] = q._pressed[b];
        _up[b] = q._released[b];
        // A click that starts and ends between two snapshots has _held false in the queue; adding
        // _pressed makes it read as down, held and up in the same frame.
        _held[b] = q._held[b] || q._pressed[b];
        q._pressed[b] = q._released[b] = false;
    }
    _mouse = q._mouse;
    _anyKeyDown = q._keyDown;
    q._keyDown = false;
    _keyEvents.clear();
    for (const InputQueue::KeyEvent& k : q._keys) {
        _keyEvents.emplace_back(k.key, k.down);
        // Only a press updates Shift, so letting go of Shift alone shows no change until another
        // key goes down.
        if (k.down) _shift = k.shift;
    }
    q._keys.clear();
    // Swapping keeps both string buffers in use; the clear then drops last frame's text, which the
    // swap put into the queue.
    _text.swap(q._text);
    q._text.clear();
}

bool Input::GetKeyDown(KeyCode key) {
    for (auto& [k, down] : _keyEvents)
        if (k == key && down) return true;
    return false;
}

bool Input::GetKeyUp(KeyCode key) {
    for (auto& [k, down] : _keyEvents)
        if (k == key && !down) return true;
    return false;
}

void Input::ClaimTouch(int fingerId) {
    if (std::find(_claimedFingers.begin(), _claimedFingers.end(), fingerId) == _claimedFingers.end())
        _claimedFingers.push_back(fingerId);
    std::erase_if(_touches, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
}

void Input::ClaimMouseButton(int button) {
    if (Valid(button)) _claimed[button] = true;
}

// Resets only the frame state; events still waiting in an InputQueue arrive with the next
// snapshot.
void Input::Clear() {
    _touches.clear();
    _allTouches.clear();
    _claimedFingers.clear();
    std::fill(std::begin(_claimed), std::end(_claimed), false);
    _keyEvents.clear();
    _shift = false;
    _text.clear();
    std::fill(std::begin(_down), std::end(_down), false);
    std::fill(std::begin(_held), std::end(_held), false);
    std::fill(std::begin(_up), std::end(_up), false);
    _mouse = {};
    _anyKeyDown = false;
}
