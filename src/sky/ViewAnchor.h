#pragma once
// Keeps its object at a point of the camera's view, so that scene points (the ends and controls of
// the sun's path) fit portrait and landscape alike: viewportPoint runs from (0, 0) at the view's lower
// left to (1, 1) at its upper right; offset is added in world units, and canvasOffset in units of
// `canvas`, the user interface drawn over the view, so that a point can keep clear of what the
// interface covers at any window size. Follows every change of view.
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

class CameraController;
class UICanvas;
struct CameraBorders;
template <class T>
class TypeBuilder;

class ViewAnchor : public Component {
public:
    Ref<CameraController> cameraController;
    Vec2 viewportPoint;
    Vec2 offset;
    Ref<UICanvas> canvas;
    Vec2 canvasOffset;

    void Place(const CameraBorders& view);

    static void Reflect(TypeBuilder<ViewAnchor>& t);
    void OnCreate() override;
    void OnStart() override;

private:
    Subscription _subscription;
};
