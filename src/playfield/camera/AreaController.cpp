/*
 * Keeps a trigger box and a closed edge loop fitted around the camera's view plus a margin. It
 * listens to the camera controller's window changes while enabled, and each one recomputes the
 * four corners, then the two colliders from them.
 */
#include "playfield/camera/AreaController.h"

#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "playfield/camera/CameraBorders.h"
#include "playfield/camera/CameraController.h"

void AreaController::Reflect(TypeBuilder<AreaController>& t) {
    t.Field("borderThickness", &AreaController::borderThickness)
        .Field("cameraController", &AreaController::cameraController)
        .Field("upperAreaRightCorner", &AreaController::upperAreaRightCorner)
        .Field("upperAreaLeftCorner", &AreaController::upperAreaLeftCorner)
        .Field("lowerAreaLeftCorner", &AreaController::lowerAreaLeftCorner)
        .Field("lowerAreaRightCorner", &AreaController::lowerAreaRightCorner)
        .Field("borderFullEdge", &AreaController::borderFullEdge)
        .Field("borderGameAreaTrigger", &AreaController::borderGameAreaTrigger);
}

// The first enable comes before OnStart, which subscribes itself; this covers later ones, after
// OnDisable has dropped the subscription.
void AreaController::OnEnable() {
    if (IsStarted()) Subscribe();
}

void AreaController::OnStart() {
    if (cameraController) {
        Subscribe();
        return;
    }
    Fail("needs a cameraController");
    // With no camera there is nothing to follow, so the component switches itself off after
    // logging.
    SetEnabled(false);
}

void AreaController::OnDisable() {
    _subscription.Reset();
}

void AreaController::Subscribe() {
    if (cameraController)
        _subscription = cameraController->OnWindowChange.Listen(this, &AreaController::UpdateGameArea);
}

void AreaController::UpdateGameArea(const CameraBorders& cameraBorders) {
    auto* edge = borderFullEdge ? borderFullEdge->GetComponent<EdgeCollider2D>() : nullptr;
    auto* box = borderGameAreaTrigger ? borderGameAreaTrigger->GetComponent<BoxCollider2D>() : nullptr;
    // Tested before anything is written, so a failed update leaves the corners and both colliders
    // as they were.
    if (!edge || !box) {
        Fail(!edge ? "borderFullEdge needs an EdgeCollider2D"
                   : "borderGameAreaTrigger needs a BoxCollider2D");
        return;
    }

    // Each corner moves outwards on both axes: with a thickness of 10, an upper left corner at
    // (-8, 5) goes to (-18, 15).
    const float t = borderThickness;
    upperAreaLeftCorner = cameraBorders.upperLeftCorner + Vec2(-t, t);
    lowerAreaLeftCorner = cameraBorders.lowerLeftCorner + Vec2(-t, -t);
    lowerAreaRightCorner = cameraBorders.lowerRightCorner + Vec2(t, -t);
    upperAreaRightCorner = cameraBorders.upperRightCorner + Vec2(t, t);

    // Both colliders sit on the camera; the loop's points are local to its object.
    const Vec3 cameraPosition = cameraController->GetTransform().GetPosition();
    borderFullEdge->GetTransform().SetPosition(cameraPosition);
    // Four corners but five points: the first is repeated to close the loop.
    const Vec2 loop[] = {upperAreaLeftCorner, lowerAreaLeftCorner, lowerAreaRightCorner, upperAreaRightCorner,
                         upperAreaLeftCorner};
    edge->SetPoints(loop);
    // The size includes the margin on both sides, so a 16 by 9 view with thickness 10 gives a box
    // of 36 by 29.
    box->SetSize({Vec2::Distance(upperAreaLeftCorner, upperAreaRightCorner),
                  Vec2::Distance(upperAreaLeftCorner, lowerAreaLeftCorner)});
    borderGameAreaTrigger->GetTransform().SetPosition(cameraPosition);
}

void AreaController::Fail(const char* what) const {
    Log::Error("AreaController on " + GetSceneObject().ToString() + ": " + what);
}
