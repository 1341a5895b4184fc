/*
 * Runs one side of the view as a strip just outside it, where bodies can be spawned and from which
 * they are pushed inwards. Every window change places the strip and derives the spawn line and
 * inward direction from the view's corners; GetStartPosition and GetStartVelocity then read those,
 * so their results mean something only after an update. Bodies that touch the trigger are listed,
 * and each fixed step applies a force to those still listed.
 */
#include "playfield/camera/BorderController.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/camera/CameraBorders.h"
#include "playfield/camera/CameraController.h"

void BorderController::Reflect(TypeBuilder<BorderController>& t) {
    t.Field("borderEdge", &BorderController::borderEdge)
        .Field("cameraController", &BorderController::cameraController)
        .Field("velocitySpeed", &BorderController::velocitySpeed)
        .Field("direction", &BorderController::direction)
        .Field("borderThickness", &BorderController::borderThickness)
        .Field("spawnStartPoint", &BorderController::spawnStartPoint)
        .Field("spawnEndPoint", &BorderController::spawnEndPoint);
}

BorderController* BorderController::PickRandom(const std::vector<Ref<BorderController>>& borders) {
    // An empty list is answered first, as the draw below needs at least one index to choose from.
    if (borders.empty()) return nullptr;
    return borders[std::size_t(Random::Range(0, int(borders.size())))].Get();
}

Vec2 BorderController::GetStartPosition() const {
    return Vec2::Lerp(spawnStartPoint, spawnEndPoint, Random::Range(0.f, 1.f));
}

// Inward speed plus a random whole-number drift on each axis. For a TOP border with speed 5, draws
// of 1 and -2 give (1, -7). The same `velocitySpeed` also serves as the size of the force in
// OnFixedUpdate.
Vec2 BorderController::GetStartVelocity() const {
    const int a = Random::Range(-2, 2);
    const int b = Random::Range(-2, 2);
    return direction * velocitySpeed + Vec2(float(a), float(b));
}

void BorderController::OnEnable() {
    // A border switched off and on again picks the camera up where it is now.
    if (IsStarted()) Subscribe();
}

void BorderController::OnStart() {
    _isReady = false;
    // A border holds a few dozen bodies at most: room for them up front keeps steady play from
    // growing the list mid-frame.
    rigidList.reserve(64);
    // Unlike a missing collider, a missing camera is not logged; the border just switches itself
    // off.
    if (!cameraController) {
        SetEnabled(false);
        return;
    }
    Subscribe();
}

void BorderController::OnDisable() {
    _subscription.Reset();
}

void BorderController::Subscribe() {
    if (!cameraController) return;
    _subscription = cameraController->OnWindowChange.Listen(this, &BorderController::WindowSizeUpdated);
    // The camera's first notification may have come before this border existed.
    WindowSizeUpdated(cameraController->CamBorders());
}

void BorderController::WindowSizeUpdated(const CameraBorders& borders) {
    UpdateBorderEdges(borders.upperRightCorner, borders.upperLeftCorner, borders.lowerLeftCorner,
                      borders.lowerRightCorner);
}

void BorderController::UpdateBorderEdges(Vec2 upperRightCorner, Vec2 upperLeftCorner, Vec2 lowerLeftCorner,
                                         Vec2 lowerRightCorner) {
    auto* box = GetComponent<BoxCollider2D>();
    // Returns before anything changes, so the spawn line, direction and `_isReady` keep their
    // earlier values.
    if (!box) {
        Log::Error("BorderController on " + GetSceneObject().ToString() +
                   ": the border needs a BoxCollider2D");
        return;
    }
    const float t = borderThickness;
    const Vec2 ur = upperRightCorner, ul = upperLeftCorner, ll = lowerLeftCorner, lr = lowerRightCorner;
    Vec2 size, position;
    // The strip's inner edge lies on the view's edge and the spawn line runs along its middle. TOP
    // with corners (-8, 5) and (8, 5) and thickness 2 spawns from (-8, 6) to (8, 6), in a box of
    // 20 by 2 centred on (0, 6). The extra 2 * t of length covers the corners, but the spawn line
    // keeps to the view's own length.
    switch (borderEdge) {
    case BorderEdge::TOP:
        spawnStartPoint = {ul.x, ul.y + t / 2};
        spawnEndPoint = {ur.x, ur.y + t / 2};
        size = {Vec2::Distance(ul, ur) + 2 * t, t};
        position = (ul + ur) / 2 + Vec2(0, t / 2);
        direction = {0, -1};
        break;
    case BorderEdge::BOTTOM:
        spawnStartPoint = {ll.x, ll.y - t / 2};
        spawnEndPoint = {lr.x, lr.y - t / 2};
        size = {Vec2::Distance(ll, lr) + 2 * t, t};
        position = (ll + lr) / 2 + Vec2(0, -t / 2);
        direction = {0, 1};
        break;
    // The upright sides swap the axes: the thickness is now the width, and the spawn line runs
    // from top to bottom.
    case BorderEdge::LEFT:
        spawnStartPoint = {ul.x - t / 2, ul.y};
        spawnEndPoint = {ll.x - t / 2, ll.y};
        size = {t, Vec2::Distance(ul, ll) + 2 * t};
        position = (ul + ll) / 2 + Vec2(-t / 2, 0);
        direction = {1, 0};
        break;
    case BorderEdge::RIGHT:
        spawnStartPoint = {ur.x + t / 2, ur.y};
        spawnEndPoint = {lr.x + t / 2, lr.y};
        size = {t, Vec2::Distance(ur, lr) + 2 * t};
        position = (ur + lr) / 2 + Vec2(t / 2, 0);
        direction = {-1, 0};
        break;
    }
    box->SetSize(size);
    GetTransform().SetPosition(Vec3(position, 0));
    _isReady = true;
}

void BorderController::OnFixedUpdate() {
    // Runs backwards because erasing moves later entries down; those have been handled already, so
    // none is skipped.
    for (std::size_t i = rigidList.size(); i-- > 0;) {
        Rigidbody2D* body = rigidList[i].Get();
        // Bodies that were destroyed or switched off are dropped here, so the list does not depend
        // on an exit call for them.
        if (body && body->GetSceneObject().ActiveSelf())
            body->AddForce(direction * velocitySpeed);
        else
            rigidList.erase(rigidList.begin() + std::ptrdiff_t(i));
    }
}

void BorderController::OnTriggerEnter(Collider2D& other) {
    // A static collider has no body to push.
    if (Rigidbody2D* body = other.GetAttachedRigidbody()) rigidList.emplace_back(body);
}

void BorderController::OnTriggerExit(Collider2D& other) {
    Rigidbody2D* body = other.GetAttachedRigidbody();
    auto it = std::find(rigidList.begin(), rigidList.end(), body);
    // Removes one entry per exit, matching the one added per enter. The entry may be gone already
    // if OnFixedUpdate dropped it, and a collider without a body was never listed.
    if (body && it != rigidList.end()) rigidList.erase(it);
}
