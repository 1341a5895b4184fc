#pragma once
// What the player did this frame, as the game reads it. Screen positions are in pixels with the
// origin at the lower left corner (y grows upwards). The runtime (desktop or headless) feeds an
// InputQueue between frames; Input::Snapshot turns it into this frame's state at the frame's start.
#include <vector>

#include "platform/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };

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
};

class Input {
public:
    static int TouchCount() { return int(_touches.size()); }
    static const Touch& GetTouch(int index) { return _touches[std::size_t(index)]; }
    static const std::vector<Touch>& Touches() { return _touches; }
    static bool GetMouseButtonDown(int button) { return Valid(button) && _down[button]; }
    static bool GetMouseButton(int button) { return Valid(button) && _held[button]; }
    static bool GetMouseButtonUp(int button) { return Valid(button) && _up[button]; }
    static Vec3 MousePosition() { return {_mouse.x, _mouse.y, 0}; }
    static bool AnyKeyDown() { return _anyKeyDown; }

    // Takes this frame's input from the queue; allocates nothing once the touch list has grown.
    static void Snapshot(InputQueue& queue);
    static void Clear();

private:
    static bool Valid(int b) { return b >= 0 && b < 3; }
    static inline std::vector<Touch> _touches;
    static inline bool _down[3] = {};
    static inline bool _held[3] = {};
    static inline bool _up[3] = {};
    static inline Vec2 _mouse;
    static inline bool _anyKeyDown = false;
};
