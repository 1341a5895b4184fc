#pragma once
// One edge of the playfield: a box trigger lying just outside its edge of the camera's view, placed
// and sized from the camera controller's corners whenever they change. It holds the segment along
// which spawners place new objects and the inward start velocity they give them, and on every
// physics step pushes each body inside it back towards the screen.
// The object must carry a BoxCollider2D (a trigger); any other kind is logged as an error and the
// border is then not moved.
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "playfield/camera/BorderEdge.h"

class CameraController;
class Rigidbody2D;
struct CameraBorders;
template <class T>
class TypeBuilder;

class BorderController : public Component {
public:
    BorderEdge borderEdge = BorderEdge::TOP;
    Ref<CameraController> cameraController;
    float velocitySpeed = 2;
    Vec2 direction;
    // Bodies inside the trigger, once per entering collider.
    std::vector<Ref<Rigidbody2D>> rigidList;
    float borderThickness = 10;
    Vec2 spawnStartPoint;
    Vec2 spawnEndPoint;

    bool IsReady() const { return _isReady; }

    // A uniformly random point of the spawn segment.
    Vec2 GetStartPosition() const;
    // The inward push plus a random whole-number part from -2 to 1 on each axis.
    Vec2 GetStartVelocity() const;
    void WindowSizeUpdated(const CameraBorders& borders);
    void UpdateBorderEdges(Vec2 upperRightCorner, Vec2 upperLeftCorner, Vec2 lowerLeftCorner,
                           Vec2 lowerRightCorner);

    // A border drawn uniformly from the list, or null when the list is empty or the drawn one is gone.
    static BorderController* PickRandom(const std::vector<Ref<BorderController>>& borders);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

    static void Reflect(TypeBuilder<BorderController>& t);

private:
    void Subscribe();

    bool _isReady = false;
    Subscription _subscription;
};
