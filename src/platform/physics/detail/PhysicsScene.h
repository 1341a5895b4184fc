#pragma once
// The Box2D world behind PhysicsWorld and the bookkeeping that ties it to components: which bodies
// and colliders are simulated, where their transforms were when last synchronised, and the contact
// pairs waiting for delivery.
//
// Rigidbodies join at once when enabled; colliders join lazily, at the next Sync (before every step
// and every query), so that the order of components on an object does not matter. Leaving is
// immediate. Transforms moved by code are noticed through their version numbers.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/LayerMask.h"
#include "platform/Math.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/detail/ContactPairs.h"
#include "platform/physics/detail/ContactRecorder.h"
#include "platform/physics/detail/ShapeBuilder.h"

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

struct BodyRecord {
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
    std::vector<ColliderRecord*> colliders;
};

struct ColliderRecord {
    PhysicsScene* scene = nullptr;
    Collider2D* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's
    BodyRecord* attached = nullptr; // null: static, on a body of its own
    b2Body* body = nullptr;         // null until built
    std::size_t index = 0;          // in PhysicsScene::_colliders
    std::uint64_t stamp = 0;        // static: its whole chain; attached: up to the body's transform
    Vec2 scale{1, 1};
    int layer = 0;
};

class PhysicsScene {
public:
    explicit PhysicsScene(const PhysicsSettings& settings);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Join(Rigidbody2D& rigidbody);
    void Leave(Rigidbody2D& rigidbody);
    void Join(Collider2D& collider);
    void Leave(Collider2D& collider);
    // After a change of a collider's geometry, trigger flag or material.
    void Reshape(Collider2D& collider);
    // After a change of a rigidbody's settings (type, drag, ...).
    void ApplySettings(Rigidbody2D& rigidbody);
    b2Body& BodyOf(const Rigidbody2D& rigidbody) const;
    bool IsBuilt(const Collider2D& collider) const;

    // Sync, one Box2D step, transforms follow the bodies, contact delivery.
    void Step(float deltaTime);
    // Brings the world up to date with the components: pending colliders, moves by code, rescaling,
    // layer changes.
    void Sync();

    Collider2D* OverlapPoint(Vec2 point, LayerMask mask);
    int OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& results);

    Vec2 GetGravity() const;
    void SetGravity(Vec2 gravity);

private:
    BodyRecord& AcquireBody();
    ColliderRecord& AcquireCollider();
    void Build(ColliderRecord& record);
    void Unbuild(ColliderRecord& record);
    void BuildShapes(ColliderRecord& record);
    void DestroyFixtures(ColliderRecord& record);
    BodyRecord* FindAttachment(const Collider2D& collider) const;
    void AdoptColliders(BodyRecord& record, Transform& subtree);
    void ApplyMass(BodyRecord& record);
    void SyncBody(BodyRecord& record);
    void SyncCollider(ColliderRecord& record);
    void WriteBack();
    void Dispatch();
    void DeliverEnter(const ContactPair& pair);
    void DeliverExit(const ContactPair& pair);

    PhysicsSettings _settings;
    ContactPairs _pairs;
    std::vector<std::uint64_t> _changed;
    ContactRecorder _recorder;
    b2World _world;
    std::vector<BodyRecord*> _bodies;
    std::vector<ColliderRecord*> _colliders;
    std::vector<std::unique_ptr<BodyRecord>> _bodyStore;
    std::vector<BodyRecord*> _freeBodies;
    std::vector<std::unique_ptr<ColliderRecord>> _colliderStore;
    std::vector<ColliderRecord*> _freeColliders;
};

} // namespace detail
