/*
 * Keeps transforms and Box2D bodies in step in both directions. Transform changes reach the
 * records' TransformChanged, which queues the record; Sync then empties both queues, moving bodies
 * or rebuilding shapes where the stored stamp differs. WriteBack does the reverse, copying
 * simulated poses to the transforms, and sets _writing meanwhile so that the changes it causes do
 * not queue the same body again.
 */
#include "platform/physics/detail/TransformSync.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/ContactRecorder.h"
#include "platform/physics/detail/Format.h"
#include "platform/physics/detail/PhysicsScene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace detail {
namespace {
bool UsablePose(Vec3 p, float angle) {
    return Usable(p.XY()) && std::isfinite(angle);
}

// The lists are handled in the records' own order, as a walk over all of them would.
template <class Record>
void SortByIndex(std::vector<Record*>& list) {
    std::sort(list.begin(), list.end(), [](const Record* a, const Record* b) { return a->index < b->index; });
}
} // namespace

void BodyRecord::TransformChanged(const Transform&) {
    TransformSync& sync = scene->Synchroniser();
    if (sync.Writing() != this) sync.Queue(*this);
}

void ColliderRecord::TransformChanged(const Transform&) {
    TransformSync& sync = scene->Synchroniser();
    // Fixtures on the body being written back move with it.
    if (!attached || sync.Writing() != attached) sync.Queue(*this);
}

void TransformSync::Queue(BodyRecord& r) {
    // The flag keeps a record in the list at most once, however often its transform changes before
    // Sync.
    if (std::exchange(r.queued, true)) return;
    _movedBodies.push_back(&r);
}

void TransformSync::Queue(ColliderRecord& r) {
    if (std::exchange(r.queued, true)) return;
    _dirtyColliders.push_back(&r);
}

// Takes a record off the queue so that Sync does not follow a pointer to one that has gone; the
// flag spares the search when it was not queued.
void TransformSync::Forget(BodyRecord& r) {
    if (std::exchange(r.queued, false)) std::erase(_movedBodies, &r);
}

void TransformSync::Forget(ColliderRecord& r) {
    if (std::exchange(r.queued, false)) std::erase(_dirtyColliders, &r);
}

void TransformSync::Sync() {
    // Bodies go first, so that colliders are handled against poses and scales already brought up
    // to date.
    if (!_movedBodies.empty()) {
        SortByIndex(_movedBodies);
        for (BodyRecord* r : _movedBodies) {
            r->queued = false;
            SyncBody(*r);
        }
        _movedBodies.clear();
    }
    if (!_dirtyColliders.empty()) {
        SortByIndex(_dirtyColliders);
        for (ColliderRecord* r : _dirtyColliders) {
            r->queued = false;
            if (r->body)
                SyncCollider(*r);
            else
                _builder.Build(*r);
        }
        _dirtyColliders.clear();
    }
}

void TransformSync::SyncBody(BodyRecord& r) {
    Transform& t = *r.transform;
    std::uint64_t stamp = Stamp(t, nullptr);
    if (stamp == r.stamp) return;
    // Stored before the pose is checked, so an unusable pose warns once per change and not again
    // while the transform rests.
    r.stamp = stamp;
    Vec3 p = t.GetPosition();
    float angle = t.GetRotation() * Mathf::Deg2Rad;
    if (!UsablePose(p, angle)) {
        r.rigidbody->Warn("position " + Text(p.XY()) + " is not finite; the body stays at " +
                          Text(Vec2(r.position.x, r.position.y)) + ".");
    } else if (p.x != r.position.x || p.y != r.position.y || angle != r.angle) {
        r.body->SetTransform(b2Vec2(p.x, p.y), angle);
        r.position = r.body->GetPosition();
        r.angle = angle;
        r.z = p.z;
    }
    Vec2 scale = t.GetLossyScale().XY();
    // Fixtures hold scaled coordinates, so a new scale means new fixtures for each collider on the
    // body; the mass follows once, after the last of them.
    if (scale != r.scale) {
        r.scale = scale;
        for (ColliderRecord* c : r.colliders)
            _builder.Reshape(*c);
        _builder.ApplyMass(r);
    }
}

void TransformSync::SyncCollider(ColliderRecord& r) {
    Collider2D& c = *r.collider;
    Transform& t = r.object->GetTransform();
    if (int layer = r.object->GetLayer(); layer != r.layer) {
        _builder.Relayer(r);
        // A body can carry the fixtures of several colliders, so only this collider's own take the
        // new layer.
        for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext())
            if (&ColliderOf(*f) == &c) SetLayer(*f, layer);
    }
    if (r.attached) {
        // On its body's own object it moves and scales with the body (see SyncBody).
        if (r.attached->transform != &t && Stamp(t, r.attached->transform) != r.stamp) {
            _builder.Unbuild(r); // it moved on its body, or was re-parented
            _builder.Build(r);
        }
        return;
    }
    std::uint64_t stamp = Stamp(t, nullptr);
    if (stamp == r.stamp) return;
    if (_builder.HasAttachment(c)) { // re-parented under a body
        _builder.Unbuild(r);
        _builder.Build(r);
        return;
    }
    r.stamp = stamp;
    Vec3 p = t.GetPosition();
    float angle = t.GetRotation() * Mathf::Deg2Rad;
    if (UsablePose(p, angle))
        r.body->SetTransform(b2Vec2(p.x, p.y), angle);
    else
        c.Warn("position " + Text(p.XY()) + " is not finite; it stays where it was.");
    if (Vec2 scale = t.GetLossyScale().XY(); scale != r.scale) {
        r.scale = scale;
        _builder.Reshape(r);
    }
}

void TransformSync::WriteBack() {
    for (BodyRecord* r : _bodies) {
        b2Body& b = *r->body;
        if (b.GetType() == b2_staticBody) continue;
        const b2Vec2& p = b.GetPosition();
        float angle = b.GetAngle();
        // Exact comparison is enough: a body that did not move, such as a sleeping one, still
        // holds the same numbers.
        if (p == r->position && angle == r->angle) continue;
        // The observers on the body's own transform are its own records (the body's and those of
        // the colliders on it), which the move is no news to; those below hear of it.
        Transform& t = *r->transform;
        // Colliders attached to this body are not queued while it is set; a body nested below has
        // a record of its own and is queued for the next Sync.
        _writing = r;
        t.SetPositionForObservers({p.x, p.y, r->z});
        if (angle != r->angle) t.SetRotationForObservers(angle * Mathf::Rad2Deg);
        _writing = nullptr;
        r->position = p;
        r->angle = angle;
        // The transform now matches the body, so the new stamp keeps SyncBody from taking this
        // write for an outside move.
        r->stamp = Stamp(t, nullptr);
    }
}

} // namespace detail
