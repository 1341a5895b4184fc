#include "sky/ViewAnchor.h"

#include "platform/base/Application.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UICanvas.h"
#include "playfield/camera/CameraController.h"

void ViewAnchor::Reflect(TypeBuilder<ViewAnchor>& t) {
    t.Field("cameraController", &ViewAnchor::cameraController)
        .Field("viewportPoint", &ViewAnchor::viewportPoint)
        .Field("offset", &ViewAnchor::offset)
        .Field("canvas", &ViewAnchor::canvas)
        .Field("canvasOffset", &ViewAnchor::canvasOffset);
}

void ViewAnchor::OnCreate() {
    if (CameraController* camera = cameraController.Get())
        _subscription = camera->OnWindowChange.Listen([this](const CameraBorders& view) { Place(view); });
}

void ViewAnchor::OnStart() {
    // The camera may have reported its first view before this object was made.
    if (CameraController* camera = cameraController.Get(); camera && camera->IsStarted())
        Place(camera->CamBorders());
}

void ViewAnchor::Place(const CameraBorders& view) {
    const Vec2 size = view.upperRightCorner - view.lowerLeftCorner;
    Vec2 point = view.lowerLeftCorner + Vec2(size.x * viewportPoint.x, size.y * viewportPoint.y) + offset;
    // The view spans the screen's height, so world units per pixel follow from it; the canvas says
    // how many pixels one of its units takes at this window size.
    if (const UICanvas* ui = canvas.Get(); ui && Screen::Height() > 0)
        point += canvasOffset * (ui->Scale() * size.y / float(Screen::Height()));
    GetTransform().SetPosition({point, GetTransform().GetPosition().z});
}
