#pragma once
// What the player did this frame, as the game reads it. Screen positions are in pixels with the
// origin at the lower left corner (y grows upwards). The runtime (desktop or headless) feeds an
// InputQueue between frames; Input::Snapshot turns it into this frame's state at the frame's start.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };

// The keys the engine tells apart; every other key is OTHER (it still counts for AnyKeyDown).
enum class KeyCode { OTHER, TAB, RETURN, SPACE, ESCAPE, BACKSPACE, DELETE, LEFT, RIGHT, UP, DOWN, HOME, END };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

class InputQueue {
public:
    // A finger that stays on the screen until released; moves update its position.
    void HoldTouch(int fingerId, Vec2 screen);
    void ReleaseTouch(int fingerId);
    // A touch present in the next frame only.
    void Tap(Vec2 screen, int fingerId = 100);
    void MouseMove(Vec2 screen) { _mouse = screen; }
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    void KeyDown() { _keyDown = true; }
    // A key going down (`repeat` for the keyboard's auto-repeat, which is no fresh press for
    // AnyKeyDown) or up; `shift` is whether a Shift key was held.
    void KeyDown(KeyCode key, bool shift, bool repeat = false);
    void KeyUp(KeyCode key);
    // Text typed since the last snapshot (UTF-8).
    void TextInput(std::string_view text) { _text.append(text); }

private:
    friend class Input;
    struct Finger {
        int id;
        Vec2 position;
        bool isNew;
        bool released;
    };
    std::vector<Finger> _fingers;
    Vec2 _mouse;
    bool _pressed[3] = {};  // went down since the last snapshot
    bool _released[3] = {}; // went up since the last snapshot
    bool _held[3] = {};
    bool _keyDown = false;
    struct KeyEvent {
        KeyCode key;
        bool down;
        bool shift;
    };
    std::vector<KeyEvent> _keys;
    std::string _text;
};

class Input {
public:
    static int TouchCount() { return int(_touches.size()); }
    static const Touch& GetTouch(int index) { return _touches[std::size_t(index)]; }
    static const std::vector<Touch>& Touches() { return _touches; }
    static bool GetMouseButtonDown(int button) { return RawMouseButtonDown(button) && !_claimed[button]; }
    static bool GetMouseButton(int button) { return RawMouseButton(button) && !_claimed[button]; }
    static bool GetMouseButtonUp(int button) { return RawMouseButtonUp(button) && !_claimed[button]; }
    static Vec3 MousePosition() { return {_mouse.x, _mouse.y, 0}; }
    static bool AnyKeyDown() { return _anyKeyDown; }
    // Went down this frame (auto-repeats included), or up; Shift held with the press.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool ShiftHeld() { return _shift; }
    static const std::string& InputString() { return _text; }

    // The user interface takes presses before the game: a claimed finger is left out of Touches()
    // until it lifts, a claimed mouse button reads as up until it is released and one frame after.
    // The raw views below still hold them.
    static void ClaimTouch(int fingerId);
    static void ClaimMouseButton(int button);
    static bool IsMouseButtonClaimed(int button) { return Valid(button) && _claimed[button]; }
    static const std::vector<Touch>& AllTouches() { return _allTouches; }
    static bool RawMouseButtonDown(int button) { return Valid(button) && _down[button]; }
    static bool RawMouseButton(int button) { return Valid(button) && _held[button]; }
    static bool RawMouseButtonUp(int button) { return Valid(button) && _up[button]; }

    // Takes this frame's input from the queue; allocates nothing once the touch list has grown.
    static void Snapshot(InputQueue& queue);
    static void Clear();

private:
    static bool Valid(int b) { return b >= 0 && b < 3; }
    static inline std::vector<Touch> _touches;
    static inline std::vector<Touch> _allTouches;
    static inline std::vector<int> _claimedFingers;
    static inline bool _claimed[3] = {};
    static inline std::vector<std::pair<KeyCode, bool>> _keyEvents; // key, went down
    static inline bool _shift = false;
    static inline std::string _text;
    static inline bool _down[3] = {};
    static inline bool _held[3] = {};
    static inline bool _up[3] = {};
    static inline Vec2 _mouse;
    static inline bool _anyKeyDown = false;
};
