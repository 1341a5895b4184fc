#pragma once
// The game area: the camera's view grown by `borderThickness` on every side. On every change of the
// view it sizes the box trigger that spawned objects test to notice they have left play, and lays a
// closed edge loop around the grown view. The area is first set by the notification after it
// subscribed, before its first frame. `borderFullEdge` must carry an EdgeCollider2D and
// `borderGameAreaTrigger` a BoxCollider2D; otherwise the update is logged as an error and skipped.
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

class CameraController;
struct CameraBorders;
template <class T>
class TypeBuilder;

class AreaController : public Component {
public:
    float borderThickness = 10;
    Ref<CameraController> cameraController;
    Vec2 upperAreaRightCorner;
    Vec2 upperAreaLeftCorner;
    Vec2 lowerAreaLeftCorner;
    Vec2 lowerAreaRightCorner;
    Ref<SceneObject> borderFullEdge;
    Ref<SceneObject> borderGameAreaTrigger;

    void UpdateGameArea(const CameraBorders& cameraBorders);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<AreaController>& t);

private:
    void Subscribe();
    void Fail(const char* what) const;

    Subscription _subscription;
};
