#pragma once
// Tracks the world corners of the camera's view, on the camera's own object. Before its first frame
// and every frame after it compares the view with the last corners and, when they moved (a new
// screen size or orientation, a moved or zoomed camera), raises OnWindowChange with a snapshot.
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "playfield/camera/CameraBorders.h"

class Camera;
template <class T>
class TypeBuilder;

class CameraController : public Component {
public:
    // Raised within the frame that first sees new corners, only while someone listens.
    Event<const CameraBorders&> OnWindowChange;
    bool cornersUpdated = false;
    Vec2 upperRightCorner;
    Vec2 upperLeftCorner;
    Vec2 lowerLeftCorner;
    Vec2 lowerRightCorner;

    CameraBorders CamBorders() const {
        return {upperRightCorner, upperLeftCorner, lowerLeftCorner, lowerRightCorner};
    }
    void UpdateCameraBounds();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Reflect(TypeBuilder<CameraController>& t);

private:
    Vec2 ViewportCorner(float x, float y) const;

    Ref<Camera> _camera;
};
