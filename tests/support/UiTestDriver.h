#pragma once
// Drives the user interface in tests the way a player would, through the injected input path: the
// mouse moves over an element found by its id (in any built layout) and presses, holds, releases or
// drags it; keys go down and up. Each step runs the frames it needs. Tests press elements by id,
// never by pixel coordinates.
#include <string_view>

#include "platform/base/Math.h"
#include "platform/input/Input.h"

class HeadlessRuntime;
class UIElement;

class UiTestDriver {
public:
    explicit UiTestDriver(HeadlessRuntime& runtime) : _runtime(runtime) {}

    // The first element with this id in any layout controller's layout, or none.
    static UIElement* Find(std::string_view id);
    // The screen pixel (origin lower left) of a point of the element's rectangle as last drawn
    // (`at` 0..1 across it; the centre by default).
    static Vec2 ScreenPoint(const UIElement& element, Vec2 at = {0.5f, 0.5f});

    // Mouse button down over the element, then one frame; false when no such element is shown.
    bool Press(std::string_view id, Vec2 at = {0.5f, 0.5f});
    // Mouse button up (where the mouse is), then one frame.
    void Release();
    bool Click(std::string_view id);
    // Press, frames for `seconds` of frame time, release.
    bool Hold(std::string_view id, float seconds);
    // Presses the slider's handle, moves to where `value` lies along the slider, releases.
    bool DragSlider(std::string_view id, float value);
    // A touch on the element (finger `finger`), held until ReleaseTouch; one frame each.
    bool Touch(std::string_view id, int finger = 1);
    void ReleaseTouch(int finger = 1);
    // A key down for one frame, then up for one frame.
    void Key(KeyCode key, bool shift = false);
    void KeyDown(KeyCode key, bool shift = false);
    void KeyUp(KeyCode key);
    void Type(std::string_view text);

private:
    HeadlessRuntime& _runtime;
};
