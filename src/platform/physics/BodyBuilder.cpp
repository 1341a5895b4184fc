/*
 * Builds and removes the Box2D bodies and fixtures behind rigidbody and collider records. A
 * collider puts its fixtures on the body of the nearest recorded rigidbody at or above its object,
 * or on a static body of its own. Bodies adopt colliders below them when created, and attached
 * colliders trigger a new mass calculation when they come or go. The circle cache is told of these
 * changes so that its queries do not answer from old shapes.
 */
#include "platform/physics/detail/BodyBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/ContactRecorder.h"
#include "platform/physics/detail/Format.h"
#include "platform/physics/detail/ShapeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace detail {
namespace {
bool UsablePose(Vec3 p, float angle) {
    return Usable(p.XY()) && std::isfinite(angle);
}

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::KINEMATIC:
        return b2_kinematicBody;
    case RigidbodyType2D::STATIC:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}
} // namespace

// Hashes the address and version of each transform from `t` up to, but not including, `stop`; a
// null `stop` goes up to the root. Moving to another parent alters the result as well as a version
// change does, so one comparison covers both.
std::uint64_t Stamp(const Transform& t, const Transform* stop) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const Transform* p = &t; p && p != stop; p = p->GetParent()) {
        h = (h ^ reinterpret_cast<std::uintptr_t>(p)) * 0x100000001b3ull;
        h = (h ^ p->Version()) * 0x100000001b3ull;
    }
    return h;
}

void BodyBuilder::CreateBody(BodyRecord& r) {
    Rigidbody2D& rigidbody = *r.rigidbody;
    Transform& t = *r.transform;
    Vec3 p = t.GetPosition();
    float angle = t.GetRotation() * Mathf::Deg2Rad;
    b2BodyDef def;
    def.type = ToBox2D(rigidbody._bodyType);
    // Depth plays no part in the simulation, so an unusable z falls back to 0 without rejecting
    // the pose.
    r.z = 0;
    if (UsablePose(p, angle)) {
        def.position.Set(p.x, p.y);
        def.angle = angle;
        r.z = Usable(p.z) ? p.z : 0;
    } else {
        rigidbody.Warn("position " + Text(p.XY()) + " is not finite; it starts at the origin.");
    }
    def.linearVelocity.Set(rigidbody._velocity.x, rigidbody._velocity.y);
    def.linearDamping = rigidbody._linearDrag;
    def.angularDamping = rigidbody._angularDrag;
    def.gravityScale = rigidbody._gravityScale;
    def.fixedRotation = rigidbody._fixedRotation;
    r.body = _world.CreateBody(&def);
    _circles.Invalidate();
    r.position = def.position;
    r.angle = def.angle;
    r.scale = t.GetLossyScale().XY();
    r.stamp = Stamp(t, nullptr);
    ApplyMass(r);
    // Comes last because Build finds this body through the rigidbody's _record and puts fixtures
    // on r.body; both must be set by now.
    AdoptColliders(r, t);
}

// Keeps the linear velocity in the component, from which CreateBody starts a new body. The
// colliders are only detached, as their fixtures go with the body; each needs another Build to
// take part again.
void BodyBuilder::DestroyBody(BodyRecord& r) {
    b2Vec2 v = r.body->GetLinearVelocity();
    r.rigidbody->_velocity = {v.x, v.y};
    for (ColliderRecord* c : r.colliders) {
        _circles.Forget(*c->collider);
        c->attached = nullptr;
        c->body = nullptr;
    }
    r.colliders.clear();
    _world.DestroyBody(r.body);
    r.body = nullptr;
}

// A rigidbody without a record is passed over, and the search goes on to the parents.
BodyRecord* BodyBuilder::FindAttachment(const Collider2D& collider) const {
    for (const Transform* t = &collider.GetTransform(); t; t = t->GetParent())
        if (auto* rb = t->GetSceneObject().GetComponent<Rigidbody2D>(); rb && rb->_record) return rb->_record;
    return nullptr;
}

void BodyBuilder::AdoptColliders(BodyRecord& body, Transform& t) {
    SceneObject& o = t.GetSceneObject();
    if (&t != body.transform)
        if (auto* rb = o.GetComponent<Rigidbody2D>(); rb && rb->_record)
            return; // that subtree has its own body
    // Colliders not built yet are left alone, since their own Build will find this body. The
    // others move here from a static body or from a rigidbody higher up.
    for (auto& component : o.Components())
        if (auto* c = dynamic_cast<Collider2D*>(component.get()))
            if (c->_record && c->_record->body && c->_record->attached != &body) {
                Unbuild(*c->_record);
                Build(*c->_record);
            }
    for (Transform* child : t.Children())
        AdoptColliders(body, *child);
}

// Expects a record without a body: r.body is overwritten, so a built collider has to go through
// Unbuild first.
void BodyBuilder::Build(ColliderRecord& r) {
    _circles.Invalidate(r.object->GetLayer());
    Collider2D& c = *r.collider;
    Transform& t = r.object->GetTransform();
    Relayer(r);
    r.scale = t.GetLossyScale().XY();
    r.attached = FindAttachment(c);
    if (r.attached) {
        r.body = r.attached->body;
        r.attached->colliders.push_back(&r);
        // The stamp stops below the body's transform, so moving the body leaves it unchanged and
        // only movement relative to the body shows.
        r.stamp = Stamp(t, r.attached->transform);
    } else {
        Vec3 p = t.GetPosition();
        float angle = t.GetRotation() * Mathf::Deg2Rad;
        b2BodyDef def;
        if (UsablePose(p, angle)) {
            def.position.Set(p.x, p.y);
            def.angle = angle;
        } else {
            c.Warn("position " + Text(p.XY()) + " is not finite; it is placed at the origin.");
        }
        // The definition keeps Box2D's default type, which is static.
        r.body = _world.CreateBody(&def);
        r.stamp = Stamp(t, nullptr);
    }
    c._attachedRigidbody = r.attached ? r.attached->rigidbody : nullptr;
    BuildShapes(r);
    if (r.attached) ApplyMass(*r.attached);
}

// An attached collider removes only its own fixtures, because the body is shared; an unattached
// one owns its body and destroys it whole. Does nothing if the record is not built.
void BodyBuilder::Unbuild(ColliderRecord& r) {
    if (!r.body) return;
    _circles.Forget(*r.collider);
    if (BodyRecord* a = r.attached) {
        DestroyFixtures(r);
        std::erase(a->colliders, &r);
        ApplyMass(*a);
    } else {
        _world.DestroyBody(r.body);
    }
    r.body = nullptr;
    r.attached = nullptr;
}

void BodyBuilder::BuildShapes(ColliderRecord& r) {
    Collider2D& c = *r.collider;
    Transform& t = r.object->GetTransform();
    ShapeFrame frame;
    frame.scale = t.GetLossyScale().XY();
    // Expresses the collider's pose in the body's frame by rotating the offset back through the
    // body's angle. With the body at (1, 1) turned 90 degrees and the collider at (1, 3), d is (0,
    // 2) and the local position (2, 0).
    if (r.attached && r.attached->transform != &t) {
        const Transform& bodyTransform = *r.attached->transform;
        Vec2 d = t.GetPosition().XY() - bodyTransform.GetPosition().XY();
        float bodyAngle = bodyTransform.GetRotation() * Mathf::Deg2Rad;
        float cs = std::cos(bodyAngle), sn = std::sin(bodyAngle);
        frame.position = {d.x * cs + d.y * sn, -d.x * sn + d.y * cs};
        frame.angle = (t.GetRotation() - bodyTransform.GetRotation()) * Mathf::Deg2Rad;
    }
    ShapeBuilder builder(*r.body, frame, c);
    c.BuildShapes(builder);
}

void BodyBuilder::DestroyFixtures(ColliderRecord& r) {
    for (b2Fixture* f = r.body->GetFixtureList(); f;) {
        // Read before destroying, since DestroyFixture frees `f`.
        b2Fixture* next = f->GetNext();
        if (&ColliderOf(*f) == r.collider) r.body->DestroyFixture(f);
        f = next;
    }
}

void BodyBuilder::Reshape(ColliderRecord& r) {
    if (!r.body) return;
    _circles.Invalidate(r.layer);
    DestroyFixtures(r);
    BuildShapes(r);
}

void BodyBuilder::ApplySettings(BodyRecord& r) {
    const Rigidbody2D& rigidbody = *r.rigidbody;
    b2Body& b = *r.body;
    b.SetType(ToBox2D(rigidbody._bodyType));
    b.SetLinearDamping(rigidbody._linearDrag);
    b.SetAngularDamping(rigidbody._angularDrag);
    b.SetGravityScale(rigidbody._gravityScale);
    b.SetFixedRotation(rigidbody._fixedRotation);
    // Has to come last: in Box2D, changing the type or fixed rotation resets the mass data from
    // the fixtures, which would lose the rigidbody's own mass.
    ApplyMass(r);
}

// A layer change makes cached circles stale on both the old and the new layer.
void BodyBuilder::Relayer(ColliderRecord& r) {
    if (r.layer != r.object->GetLayer()) {
        _circles.Invalidate(r.layer);
        _circles.Invalidate(r.object->GetLayer());
    }
    _layers.Move(r, r.object->GetLayer());
}

void BodyBuilder::ApplyMass(BodyRecord& r) {
    b2Body& b = *r.body;
    if (b.GetType() != b2_dynamicBody) return;
    // The shapes give the centre and the spread of the mass; the rigidbody gives its amount.
    float area = 0, inertia = 0;
    b2Vec2 center(0, 0);
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        b2MassData shape;
        // At density 1 a shape's mass equals its area, and its inertia is taken about the body's
        // origin. Unit boxes at x = 0 and x = 2 with a rigidbody mass of 4 give area 2, centre (1,
        // 0) and inertia of about 4.33 * 4 / 2 = 8.67, or 4.67 about the centre.
        f->GetShape()->ComputeMass(&shape, 1.f);
        area += shape.mass;
        center += shape.mass * shape.center;
        inertia += shape.I;
    }
    b2MassData data;
    data.mass = r.rigidbody->_mass;
    data.center = area > 0 ? (1.f / area) * center : b2Vec2(0, 0);
    data.I = area > 0 ? inertia * (data.mass / area) : 0;
    // Box2D asserts on a non-positive inertia about the centre; such a body simply does not turn.
    float aboutCenter = data.I - data.mass * b2Dot(data.center, data.center);
    // Negated so that NaN, as well as a body without shapes, ends up with zero inertia.
    if (!(aboutCenter > 1e-5f * data.I)) data.I = 0;
    b.SetMassData(&data);
}

} // namespace detail
