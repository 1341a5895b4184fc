/*
 * Converts between world, screen and viewport points and keeps the list of enabled cameras that
 * Main searches. The screen conversions apply WorldToPixels or its inverse, and the viewport ones
 * go through them. The map is rebuilt at each call, so nothing needs refreshing when the camera
 * moves.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/base/Application.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace {
// Enabled cameras in enable order; they leave the list on disable, so it never holds a dead one.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// A zero or negative size would collapse the view; keep a tiny positive one instead.
float HalfHeight(const Camera& camera) {
    return std::max(camera.orthographicSize, 1e-4f);
}
} // namespace

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize, {0.001, 1e6})
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main() {
    for (Camera* camera : LiveCameras())
        if (camera->GetSceneObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

void Camera::OnEnable() {
    LiveCameras().push_back(this);
}

void Camera::OnDisable() {
    // Enabling again appends at the end, so a camera switched off and on loses its precedence in
    // Main.
    std::erase(LiveCameras(), this);
}

float Camera::Aspect() const {
    return Screen::Height() > 0 ? float(Screen::Width()) / float(Screen::Height()) : 1.f;
}

Affine2D Camera::WorldToPixels(int width, int height) const {
    const Transform& t = GetTransform();
    float pixelsPerUnit = float(height) / (2 * HalfHeight(*this));
    // Read right to left: bring the camera to the origin, undo its turn, scale, then shift to the
    // target's centre. With size 5 on an 800 x 1000 target a unit is 100 pixels, so a point 1 to
    // the right of an unturned camera lands at (500, 500).
    return Affine2D::Translation({width * 0.5f, height * 0.5f}) *
           Affine2D::Scale(pixelsPerUnit, pixelsPerUnit) * Affine2D::Rotation(-t.GetRotation()) *
           Affine2D::Translation(-t.GetPosition().XY());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 p = WorldToPixels(Screen::Width(), Screen::Height()).Apply(world.XY());
    return {p.x, p.y, world.z - GetTransform().GetPosition().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    // A screen height of 0 makes the map singular; Inverse is then the identity and the pixel
    // coordinates come back unchanged.
    Vec2 p = WorldToPixels(Screen::Width(), Screen::Height()).Inverse().Apply(screen.XY());
    return {p.x, p.y, GetTransform().GetPosition().z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    float w = std::max(Screen::Width(), 1), h = std::max(Screen::Height(), 1);
    return {s.x / w, s.y / h, s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint({viewport.x * Screen::Width(), viewport.y * Screen::Height(), viewport.z});
}
