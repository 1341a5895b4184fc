/*
 * Turns sprites and UI elements into pixel boxes measured from the top left, and writes such boxes
 * as JSON. For sprites, a walk down the transform tree feeds projected corners into one running
 * bounds, which is then clipped to the screen and flipped vertically. For a UI element the
 * laid-out rectangle is multiplied by the canvas scale and flipped, but not clipped. A missing box
 * travels as nullopt and is written as null.
 */
#include "ScreenBoxes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "JsonWriter.h"
#include "platform/base/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIElement.h"

namespace {
// Starts inside out, so the first point added sets all four sides and Empty needs no separate
// flag.
struct Bounds {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    void Add(Vec3 p) {
        minX = std::min(minX, double(p.x)), maxX = std::max(maxX, double(p.x));
        minY = std::min(minY, double(p.y)), maxY = std::max(maxY, double(p.y));
    }
    bool Empty() const { return minX > maxX; }
};

// Screen pixels with the origin at the lower left, as the camera gives them.
void AddDrawn(const Transform& node, const Camera& camera, Bounds& bounds) {
    // An inactive node ends the walk for its whole subtree, while a disabled renderer further down
    // is skipped without its children.
    if (!node.GetSceneObject().ActiveInHierarchy()) return;
    std::vector<SpriteRenderer*> renderers;
    node.GetSceneObject().GetComponents(renderers);
    for (const SpriteRenderer* r : renderers) {
        if (!r->IsActiveAndEnabled() || !r->sprite || r->sprite->IsEmpty() || r->color.a <= 0) continue;
        const Vec2 half = r->sprite->WorldSize() * 0.5f;
        // All four corners are projected because a rotated node can have its extremes at any of
        // them.
        for (Vec2 corner :
             {Vec2(-half.x, -half.y), Vec2(half.x, -half.y), Vec2(half.x, half.y), Vec2(-half.x, half.y)})
            bounds.Add(camera.WorldToScreenPoint(node.TransformPoint({corner, 0})));
    }
    for (const Transform* child : node.Children())
        AddDrawn(*child, camera, bounds);
}
} // namespace

std::optional<ScreenBox> DrawnBoxInView(const Transform& root, const Camera& camera) {
    Bounds drawn;
    AddDrawn(root, camera, drawn);
    const double width = Screen::Width(), height = Screen::Height();
    const double left = std::max(drawn.minX, 0.0), right = std::min(drawn.maxX, width);
    const double bottom = std::max(drawn.minY, 0.0), top = std::min(drawn.maxY, height);
    // A box that merely touches the edge is out of view too: x from -50 to 0 clips to left 0 and
    // right 0.
    if (drawn.Empty() || left >= right || bottom >= top) return std::nullopt;
    // On a screen 600 high, bottom 100 and top 150 become y 450 and height 50.
    return ScreenBox{left, height - top, right - left, top - bottom};
}

std::optional<ScreenBox> ElementBox(const UIElement& element) {
    const UICanvas* canvas = element.GetSceneObject().GetComponentInParent<UICanvas>();
    if (!canvas) return std::nullopt;
    const float scale = canvas->Scale();
    const UIRect& rect = element.Rect().Rect();
    return ScreenBox{rect.x * scale, Screen::Height() - (rect.y + rect.height) * scale, rect.width * scale,
                     rect.height * scale};
}

void WriteBox(JsonWriter& json, const std::optional<ScreenBox>& box) {
    if (!box) {
        json.Null();
        return;
    }
    // Tenths of a pixel are plenty and keep the summary short.
    auto round = [](double v) { return std::round(v * 10) / 10; };
    json.BeginArray()
        .Value(round(box->x))
        .Value(round(box->y))
        .Value(round(box->w))
        .Value(round(box->h))
        .EndArray();
}
