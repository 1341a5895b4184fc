#pragma once
// Makes and remakes the Box2D side of the records: bodies for rigidbodies and static colliders,
// a collider's fixtures on the body it belongs to, and the mass a rigidbody gives its shapes.
#include <box2d/box2d.h>

#include "platform/physics/detail/CircleQueries.h"
#include "platform/physics/detail/LayerIndex.h"
#include "platform/physics/detail/PhysicsRecords.h"

namespace detail {

class BodyBuilder {
public:
    BodyBuilder(b2World& world, LayerIndex& layers, CircleQueries& circles)
        : _world(world), _layers(layers), _circles(circles) {}

    // A body for the rigidbody at its transform's pose; colliders below it move onto it.
    void CreateBody(BodyRecord& record);
    // Destroys the body; its colliders are left unbuilt, to be built again, static or on an outer body.
    void DestroyBody(BodyRecord& record);
    // Puts the collider on the nearest rigidbody above it, or on a static body of its own.
    void Build(ColliderRecord& record);
    void Unbuild(ColliderRecord& record);
    // New fixtures for the collider's current geometry and scale, on the body it has.
    void Reshape(ColliderRecord& record);
    void ApplySettings(BodyRecord& record);
    void ApplyMass(BodyRecord& record);
    // Whether a simulated rigidbody is on the collider's object or above it.
    bool HasAttachment(const Collider2D& collider) const { return FindAttachment(collider); }
    // Takes the layer of the collider's object.
    void Relayer(ColliderRecord& record);

private:
    BodyRecord* FindAttachment(const Collider2D& collider) const;
    void AdoptColliders(BodyRecord& record, Transform& subtree);
    void BuildShapes(ColliderRecord& record);
    void DestroyFixtures(ColliderRecord& record);

    b2World& _world;
    LayerIndex& _layers;
    CircleQueries& _circles;
};

} // namespace detail
