/*
 * Converts the viewport's corners to world space and keeps the last result in public fields, which
 * serve both as the current view and as the reference for the next comparison. OnStart and
 * OnUpdate share one path, so an unchanged view costs two conversions and raises nothing.
 */
#include "playfield/camera/CameraController.h"

#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace {
// Squared distance below 1e-10 means less than 0.00001 units apart. Ignored moves are not stored,
// so a slow drift adds up until it counts.
bool SameCorner(Vec2 a, Vec2 b) {
    return (a - b).SqrLength() < 1e-10f;
}
} // namespace

void CameraController::Reflect(TypeBuilder<CameraController>& t) {
    t.Field("cornersUpdated", &CameraController::cornersUpdated)
        .Field("upperRightCorner", &CameraController::upperRightCorner)
        .Field("upperLeftCorner", &CameraController::upperLeftCorner)
        .Field("lowerLeftCorner", &CameraController::lowerLeftCorner)
        .Field("lowerRightCorner", &CameraController::lowerRightCorner)
        .Method("UpdateCameraBounds", &CameraController::UpdateCameraBounds);
}

void CameraController::OnCreate() {
    _camera = GetComponent<Camera>();
    if (!_camera) {
        Log::Error("CameraController on " + GetSceneObject().ToString() + ": needs a Camera on its object");
        SetEnabled(false);
    }
}

void CameraController::OnStart() {
    UpdateCameraBounds();
}

void CameraController::OnUpdate() {
    UpdateCameraBounds();
}

void CameraController::UpdateCameraBounds() {
    if (!_camera) return;
    Vec2 upperRight = ViewportCorner(1, 1);
    Vec2 lowerLeft = ViewportCorner(0, 0);
    if (SameCorner(upperRight, upperRightCorner) && SameCorner(lowerLeft, lowerLeftCorner)) {
        cornersUpdated = false;
        return;
    }
    // All the fields are written before the event is raised, so a listener that reads the
    // controller sees the same corners as its snapshot.
    cornersUpdated = true;
    upperRightCorner = upperRight;
    lowerLeftCorner = lowerLeft;
    upperLeftCorner = ViewportCorner(0, 1);
    lowerRightCorner = ViewportCorner(1, 0);
    if (OnWindowChange.HasSubscribers()) OnWindowChange.Raise(CamBorders());
}

Vec2 CameraController::ViewportCorner(float x, float y) const {
    return _camera->ViewportToWorldPoint({x, y, _camera->nearClipPlane}).XY();
}
