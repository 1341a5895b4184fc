#pragma once
// The Box2D world behind PhysicsWorld and the bookkeeping that ties it to components: which bodies
// and colliders are simulated, where their transforms were when last synchronised, and the contact
// pairs waiting for delivery.
//
// Rigidbodies join at once when enabled; colliders join lazily, at the next Sync (before every step
// and every query), so that the order of components on an object does not matter. Leaving is
// immediate. Transforms moved by code tell their records, which the next Sync checks against the
// transforms' version numbers.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/LayerMask.h"
#include "platform/base/Math.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/detail/BodyBuilder.h"
#include "platform/physics/detail/CircleQueries.h"
#include "platform/physics/detail/ContactDispatcher.h"
#include "platform/physics/detail/ContactPairs.h"
#include "platform/physics/detail/ContactRecorder.h"
#include "platform/physics/detail/LayerIndex.h"
#include "platform/physics/detail/PhysicsRecords.h"
#include "platform/physics/detail/TransformSync.h"

class Collider2D;
class Rigidbody2D;

namespace detail {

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

    TransformSync& Synchroniser() { return _sync; }
    // For tests that look inside and benchmarks that step it bare, without this scene.
    b2World& World() { return _world; }
    const b2World& World() const { return _world; }
    const PhysicsSettings& Settings() const { return _settings; }

private:
    BodyRecord& AcquireBody();
    ColliderRecord& AcquireCollider();

    PhysicsSettings _settings;
    ContactPairs _pairs;
    std::vector<std::uint64_t> _changed;
    ContactRecorder _recorder;
    b2World _world;
    std::vector<BodyRecord*> _bodies;
    std::vector<ColliderRecord*> _colliders;
    LayerIndex _layers;
    CircleQueries _circles;
    BodyBuilder _builder;
    TransformSync _sync;
    ContactDispatcher _dispatcher;
    std::vector<std::unique_ptr<BodyRecord>> _bodyStore;
    std::vector<BodyRecord*> _freeBodies;
    std::vector<std::unique_ptr<ColliderRecord>> _colliderStore;
    std::vector<ColliderRecord*> _freeColliders;
};

} // namespace detail
