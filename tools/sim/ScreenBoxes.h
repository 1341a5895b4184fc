#pragma once
// Where things are on the screen, as the summary reports them: boxes [x, y, w, h] in pixels from the
// top left, the way screenshots are read.
#include <optional>

class Camera;
class JsonWriter;
class Transform;
class UIElement;

struct ScreenBox {
    double x = 0, y = 0, w = 0, h = 0;

    bool Overlaps(const ScreenBox& other) const {
        return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
    }
};

// The part in view of what the sprites at and below `root` draw (hidden, disabled and transparent
// ones left out); nothing when not one pixel of it is in view.
std::optional<ScreenBox> DrawnBoxInView(const Transform& root, const Camera& camera);
// Where the last layout pass put a UI element.
std::optional<ScreenBox> ElementBox(const UIElement& element);
// The box as [x, y, w, h], or null.
void WriteBox(JsonWriter& json, const std::optional<ScreenBox>& box);
