#pragma once
// What the physics scene keeps per simulated rigidbody and collider: its Box2D body and the pose
// the body and the transform last agreed on. Owned and pooled by PhysicsScene.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/TransformObserver.h"

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

namespace detail {

// Values written by code beyond this size are refused like non-finite ones: Box2D's float maths
// overflows on them within a few steps. NaN is not usable either.
inline constexpr float MaxMagnitude = 1e9f;
inline bool Usable(float v) {
    return v >= -MaxMagnitude && v <= MaxMagnitude;
}
inline bool Usable(Vec2 v) {
    return Usable(v.x) && Usable(v.y);
}

struct ColliderRecord;
class PhysicsScene;

// Each record watches its transform and queues itself for the next sync when it may have moved.
struct BodyRecord final : TransformObserver {
    void TransformChanged(const Transform& changed) override;
    PhysicsScene* scene = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr; // the rigidbody's
    b2Body* body = nullptr;
    std::size_t index = 0; // in PhysicsScene::_bodies
    std::uint64_t stamp = 0;
    // The pose the body and the transform last agreed on.
    b2Vec2 position{0, 0};
    float angle = 0;
    float z = 0;
    Vec2 scale{1, 1};
    bool queued = false; // in the sync's list of moved bodies
    std::vector<ColliderRecord*> colliders;
};

struct ColliderRecord final : TransformObserver {
    void TransformChanged(const Transform& changed) override;
    PhysicsScene* scene = nullptr;
    Collider2D* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's
    BodyRecord* attached = nullptr; // null: static, on a body of its own
    b2Body* body = nullptr;         // null until built
    std::size_t index = 0;          // in PhysicsScene::_colliders
    std::uint64_t stamp = 0;        // static: its whole chain; attached: up to the body's transform
    Vec2 scale{1, 1};
    int layer = 0;             // kept by the scene's LayerIndex
    std::size_t layerSlot = 0; // in that index's list for the layer
    bool queued = false;       // in the sync's list of colliders to build or check
};

// Changes whenever any transform from `t` up to (not including) `stop` changes or is re-parented.
std::uint64_t Stamp(const Transform& t, const Transform* stop);

} // namespace detail
