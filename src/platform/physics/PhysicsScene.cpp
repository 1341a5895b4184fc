#include "platform/physics/detail/PhysicsScene.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/Format.h"

namespace detail {
namespace {
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
// Touching counts as overlapping; this absorbs float noise at the rim.
constexpr float OverlapTolerance = 1e-5f;

// Changes whenever any transform from `t` up to (not including) `stop` changes or is re-parented.
std::uint64_t Stamp(const Transform& t, const Transform* stop) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const Transform* p = &t; p && p != stop; p = p->GetParent()) {
        h = (h ^ reinterpret_cast<std::uintptr_t>(p)) * 0x100000001b3ull;
        h = (h ^ p->Version()) * 0x100000001b3ull;
    }
    return h;
}

bool UsablePose(Vec3 p, float angle) {
    return Usable(p.XY()) && std::isfinite(angle);
}

std::string PositionText(Vec3 p) {
    return Text(p.XY());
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

template <class Record>
void SwapRemove(std::vector<Record*>& list, Record& record) {
    list[record.index] = list.back();
    list[record.index]->index = record.index;
    list.pop_back();
}

// Calls `call` for each live component of `self`'s object; with `whileBothSimulated`, only while both
// colliders are still in the simulation (a handler may take either out).
template <class Call>
void DeliverTo(const PhysicsScene& scene, Collider2D& self, Collider2D& other, bool whileBothSimulated,
               Call call) {
    const auto& components = self.GetSceneObject().Components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        if (whileBothSimulated && !(scene.IsBuilt(self) && scene.IsBuilt(other))) return;
        Component* c = components[i].get();
        if (c->IsActiveAndEnabled()) call(*c);
    }
}
} // namespace

PhysicsScene::PhysicsScene(const PhysicsSettings& settings)
    : _settings(settings), _recorder(_settings, _pairs, _changed),
      _world(b2Vec2(settings.gravity.x, settings.gravity.y)) {
    _world.SetContactFilter(&_recorder);
    _world.SetContactListener(&_recorder);
    // Sleeping bodies would miss static triggers moved onto them by code; the game's bodies rarely rest.
    _world.SetAllowSleeping(false);
}

PhysicsScene::~PhysicsScene() {
    for (BodyRecord* r : _bodies) {
        b2Vec2 v = r->body->GetLinearVelocity();
        r->rigidbody->_velocity = {v.x, v.y};
        r->rigidbody->_record = nullptr;
    }
    for (ColliderRecord* r : _colliders)
        r->collider->_record = nullptr;
}

BodyRecord& PhysicsScene::AcquireBody() {
    if (_freeBodies.empty()) {
        _bodyStore.push_back(std::make_unique<BodyRecord>());
        _freeBodies.push_back(_bodyStore.back().get());
    }
    BodyRecord& r = *_freeBodies.back();
    _freeBodies.pop_back();
    r.scene = this;
    r.index = _bodies.size();
    _bodies.push_back(&r);
    return r;
}

ColliderRecord& PhysicsScene::AcquireCollider() {
    if (_freeColliders.empty()) {
        _colliderStore.push_back(std::make_unique<ColliderRecord>());
        _freeColliders.push_back(_colliderStore.back().get());
    }
    ColliderRecord& r = *_freeColliders.back();
    _freeColliders.pop_back();
    r = ColliderRecord{};
    r.scene = this;
    r.index = _colliders.size();
    _colliders.push_back(&r);
    return r;
}

void PhysicsScene::Join(Rigidbody2D& rigidbody) {
    BodyRecord& r = AcquireBody();
    r.rigidbody = &rigidbody;
    r.transform = &rigidbody.GetTransform();
    rigidbody._record = &r;
    Transform& t = *r.transform;
    Vec3 p = t.GetPosition();
    float angle = t.GetRotation() * Mathf::Deg2Rad;
    b2BodyDef def;
    def.type = ToBox2D(rigidbody._bodyType);
    r.z = 0;
    if (UsablePose(p, angle)) {
        def.position.Set(p.x, p.y);
        def.angle = angle;
        r.z = Usable(p.z) ? p.z : 0;
    } else {
        rigidbody.Warn("position " + PositionText(p) + " is not finite; it starts at the origin.");
    }
    def.linearVelocity.Set(rigidbody._velocity.x, rigidbody._velocity.y);
    def.linearDamping = rigidbody._linearDrag;
    def.angularDamping = rigidbody._angularDrag;
    def.gravityScale = rigidbody._gravityScale;
    def.fixedRotation = rigidbody._fixedRotation;
    r.body = _world.CreateBody(&def);
    r.position = def.position;
    r.angle = def.angle;
    r.scale = t.GetLossyScale().XY();
    r.stamp = Stamp(t, nullptr);
    ApplyMass(r);
    AdoptColliders(r, t);
}

void PhysicsScene::Leave(Rigidbody2D& rigidbody) {
    BodyRecord& r = *rigidbody._record;
    b2Vec2 v = r.body->GetLinearVelocity();
    rigidbody._velocity = {v.x, v.y};
    // Its colliders lose their fixtures with the body and are rebuilt, static or on an outer body.
    for (ColliderRecord* c : r.colliders) {
        c->attached = nullptr;
        c->body = nullptr;
    }
    r.colliders.clear();
    _recorder.SetLeaving(true);
    _world.DestroyBody(r.body);
    _recorder.SetLeaving(false);
    r.body = nullptr;
    r.rigidbody = nullptr;
    SwapRemove(_bodies, r);
    _freeBodies.push_back(&r);
    rigidbody._record = nullptr;
}

void PhysicsScene::Join(Collider2D& collider) {
    ColliderRecord& r = AcquireCollider();
    r.collider = &collider;
    r.object = &collider.GetSceneObject();
    collider._record = &r;
}

void PhysicsScene::Leave(Collider2D& collider) {
    ColliderRecord& r = *collider._record;
    _recorder.SetLeaving(true);
    Unbuild(r);
    _recorder.SetLeaving(false);
    SwapRemove(_colliders, r);
    r.collider = nullptr;
    _freeColliders.push_back(&r);
    collider._record = nullptr;
}

bool PhysicsScene::IsBuilt(const Collider2D& collider) const {
    return collider._record && collider._record->body;
}

b2Body& PhysicsScene::BodyOf(const Rigidbody2D& rigidbody) const {
    return *rigidbody._record->body;
}

BodyRecord* PhysicsScene::FindAttachment(const Collider2D& collider) const {
    for (const Transform* t = &collider.GetTransform(); t; t = t->GetParent())
        if (auto* rb = t->GetSceneObject().GetComponent<Rigidbody2D>(); rb && rb->_record) return rb->_record;
    return nullptr;
}

void PhysicsScene::AdoptColliders(BodyRecord& body, Transform& t) {
    SceneObject& o = t.GetSceneObject();
    if (&t != body.transform)
        if (auto* rb = o.GetComponent<Rigidbody2D>(); rb && rb->_record)
            return; // that subtree has its own body
    for (auto& component : o.Components())
        if (auto* c = dynamic_cast<Collider2D*>(component.get()))
            if (c->_record && c->_record->body && c->_record->attached != &body) {
                Unbuild(*c->_record);
                Build(*c->_record);
            }
    for (Transform* child : t.Children())
        AdoptColliders(body, *child);
}

void PhysicsScene::Build(ColliderRecord& r) {
    Collider2D& c = *r.collider;
    Transform& t = r.object->GetTransform();
    r.layer = r.object->GetLayer();
    r.scale = t.GetLossyScale().XY();
    r.attached = FindAttachment(c);
    if (r.attached) {
        r.body = r.attached->body;
        r.attached->colliders.push_back(&r);
        r.stamp = Stamp(t, r.attached->transform);
    } else {
        Vec3 p = t.GetPosition();
        float angle = t.GetRotation() * Mathf::Deg2Rad;
        b2BodyDef def;
        if (UsablePose(p, angle)) {
            def.position.Set(p.x, p.y);
            def.angle = angle;
        } else {
            c.Warn("position " + PositionText(p) + " is not finite; it is placed at the origin.");
        }
        r.body = _world.CreateBody(&def);
        r.stamp = Stamp(t, nullptr);
    }
    c._attachedRigidbody = r.attached ? r.attached->rigidbody : nullptr;
    BuildShapes(r);
    if (r.attached) ApplyMass(*r.attached);
}

void PhysicsScene::Unbuild(ColliderRecord& r) {
    if (!r.body) return;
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

void PhysicsScene::BuildShapes(ColliderRecord& r) {
    Collider2D& c = *r.collider;
    Transform& t = r.object->GetTransform();
    ShapeFrame frame;
    frame.scale = t.GetLossyScale().XY();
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

void PhysicsScene::DestroyFixtures(ColliderRecord& r) {
    for (b2Fixture* f = r.body->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        if (&ColliderOf(*f) == r.collider) r.body->DestroyFixture(f);
        f = next;
    }
}

void PhysicsScene::Reshape(Collider2D& collider) {
    ColliderRecord* r = collider._record;
    if (!r || !r->body) return;
    DestroyFixtures(*r);
    BuildShapes(*r);
    if (r->attached) ApplyMass(*r->attached);
}

void PhysicsScene::ApplySettings(Rigidbody2D& rigidbody) {
    BodyRecord& r = *rigidbody._record;
    b2Body& b = *r.body;
    b.SetType(ToBox2D(rigidbody._bodyType));
    b.SetLinearDamping(rigidbody._linearDrag);
    b.SetAngularDamping(rigidbody._angularDrag);
    b.SetGravityScale(rigidbody._gravityScale);
    b.SetFixedRotation(rigidbody._fixedRotation);
    ApplyMass(r);
}

void PhysicsScene::ApplyMass(BodyRecord& r) {
    b2Body& b = *r.body;
    if (b.GetType() != b2_dynamicBody) return;
    // The shapes give the centre and the spread of the mass; the rigidbody gives its amount.
    float area = 0, inertia = 0;
    b2Vec2 center(0, 0);
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        b2MassData shape;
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
    if (!(aboutCenter > 1e-5f * data.I)) data.I = 0;
    b.SetMassData(&data);
}

void PhysicsScene::Sync() {
    for (BodyRecord* r : _bodies)
        SyncBody(*r);
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        ColliderRecord& r = *_colliders[i];
        if (r.body)
            SyncCollider(r);
        else
            Build(r);
    }
}

void PhysicsScene::SyncBody(BodyRecord& r) {
    Transform& t = *r.transform;
    std::uint64_t stamp = Stamp(t, nullptr);
    if (stamp == r.stamp) return;
    r.stamp = stamp;
    Vec3 p = t.GetPosition();
    float angle = t.GetRotation() * Mathf::Deg2Rad;
    if (!UsablePose(p, angle)) {
        r.rigidbody->Warn("position " + PositionText(p) + " is not finite; the body stays at " +
                          Text(Vec2(r.position.x, r.position.y)) + ".");
    } else if (p.x != r.position.x || p.y != r.position.y || angle != r.angle) {
        r.body->SetTransform(b2Vec2(p.x, p.y), angle);
        r.position = r.body->GetPosition();
        r.angle = angle;
        r.z = p.z;
    }
    Vec2 scale = t.GetLossyScale().XY();
    if (scale != r.scale) {
        r.scale = scale;
        for (ColliderRecord* c : r.colliders) {
            DestroyFixtures(*c);
            BuildShapes(*c);
        }
        ApplyMass(r);
    }
}

void PhysicsScene::SyncCollider(ColliderRecord& r) {
    Collider2D& c = *r.collider;
    Transform& t = r.object->GetTransform();
    if (int layer = r.object->GetLayer(); layer != r.layer) {
        r.layer = layer;
        for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext())
            if (&ColliderOf(*f) == &c) f->Refilter();
    }
    if (r.attached) {
        // On its body's own object it moves and scales with the body (see SyncBody).
        if (r.attached->transform != &t && Stamp(t, r.attached->transform) != r.stamp) {
            Unbuild(r); // it moved on its body, or was re-parented
            Build(r);
        }
        return;
    }
    std::uint64_t stamp = Stamp(t, nullptr);
    if (stamp == r.stamp) return;
    if (FindAttachment(c)) { // re-parented under a body
        Unbuild(r);
        Build(r);
        return;
    }
    r.stamp = stamp;
    Vec3 p = t.GetPosition();
    float angle = t.GetRotation() * Mathf::Deg2Rad;
    if (UsablePose(p, angle))
        r.body->SetTransform(b2Vec2(p.x, p.y), angle);
    else
        c.Warn("position " + PositionText(p) + " is not finite; it stays where it was.");
    if (Vec2 scale = t.GetLossyScale().XY(); scale != r.scale) {
        r.scale = scale;
        DestroyFixtures(r);
        BuildShapes(r);
    }
}

void PhysicsScene::WriteBack() {
    for (BodyRecord* r : _bodies) {
        b2Body& b = *r->body;
        if (b.GetType() == b2_staticBody) continue;
        const b2Vec2& p = b.GetPosition();
        float angle = b.GetAngle();
        if (p == r->position && angle == r->angle) continue;
        Transform& t = *r->transform;
        t.SetPosition({p.x, p.y, r->z});
        if (angle != r->angle) t.SetRotation(angle * Mathf::Rad2Deg);
        r->position = p;
        r->angle = angle;
        r->stamp = Stamp(t, nullptr);
    }
}

void PhysicsScene::Step(float deltaTime) {
    Sync();
    if (deltaTime > 0 && std::isfinite(deltaTime))
        _world.Step(deltaTime, VelocityIterations, PositionIterations);
    WriteBack();
    Dispatch();
}

void PhysicsScene::Dispatch() {
    // Handlers may end more contacts (deactivating objects); those join the list and are handled in
    // this same pass.
    for (std::size_t i = 0; i < _changed.size(); ++i) {
        const std::uint64_t key = _changed[i];
        ContactPair* pair = _pairs.Find(key);
        if (!pair) continue;
        pair->queued = false;
        if (!pair->first || !pair->second) {
            if (pair->touching <= 0) _pairs.Remove(key);
            continue;
        }
        if (pair->left && pair->touching > 0) {
            // Out and back in before this delivery: the old meeting ends before the new one starts.
            pair->left = false;
            if (pair->reported) {
                pair->reported = false;
                ContactPair copy = *pair;
                if (copy.trigger) DeliverExit(copy);
                pair = _pairs.Find(key); // handlers may have moved or removed it
                if (!pair || !pair->first || !pair->second) continue;
            }
        }
        if (pair->touching > 0 && !pair->reported) {
            pair->reported = true;
            ContactPair copy = *pair;
            DeliverEnter(copy);
        } else if (pair->touching <= 0) {
            ContactPair copy = *pair;
            _pairs.Remove(key);
            if (copy.reported && copy.trigger) DeliverExit(copy);
        }
    }
    _changed.clear();
}

void PhysicsScene::DeliverEnter(const ContactPair& pair) {
    Collider2D& a = *pair.first.Get();
    Collider2D& b = *pair.second.Get();
    if (pair.trigger) {
        DeliverTo(*this, a, b, true, [&](Component& c) { c.OnTriggerEnter(b); });
        DeliverTo(*this, b, a, true, [&](Component& c) { c.OnTriggerEnter(a); });
        return;
    }
    Collision2D seenByA{&b, b.GetAttachedRigidbody(), pair.secondVelocity - pair.firstVelocity,
                        pair.pointCount, pair.points};
    Collision2D seenByB{&a, a.GetAttachedRigidbody(), pair.firstVelocity - pair.secondVelocity,
                        pair.pointCount, pair.points};
    DeliverTo(*this, a, b, true, [&](Component& c) { c.OnCollisionEnter(seenByA); });
    DeliverTo(*this, b, a, true, [&](Component& c) { c.OnCollisionEnter(seenByB); });
}

void PhysicsScene::DeliverExit(const ContactPair& pair) {
    Collider2D& a = *pair.first.Get();
    Collider2D& b = *pair.second.Get();
    DeliverTo(*this, a, b, false, [&](Component& c) { c.OnTriggerExit(b); });
    DeliverTo(*this, b, a, false, [&](Component& c) { c.OnTriggerExit(a); });
}

Collider2D* PhysicsScene::OverlapPoint(Vec2 point, LayerMask mask) {
    Sync();
    struct Query final : b2QueryCallback {
        b2Vec2 point;
        LayerMask mask;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D& c = ColliderOf(*f);
            if (mask.Contains(c.GetSceneObject().GetLayer()) &&
                (!best || c.GetInstanceID() < best->GetInstanceID()) && f->TestPoint(point))
                best = &c;
            return true;
        }
    } query;
    query.point.Set(point.x, point.y);
    query.mask = mask;
    b2AABB box;
    box.lowerBound = box.upperBound = query.point;
    _world.QueryAABB(&query, box);
    return query.best;
}

int PhysicsScene::OverlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                   std::vector<Collider2D*>& results) {
    results.clear();
    Sync();
    struct Query final : b2QueryCallback {
        b2Vec2 center;
        float radius = 0;
        LayerMask mask;
        std::vector<Collider2D*>* results = nullptr;
        bool Touches(b2Fixture& f) const {
            const b2Shape& shape = *f.GetShape();
            const float reach = radius + (shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.f);
            for (int child = 0; child < shape.GetChildCount(); ++child) {
                b2DistanceInput in;
                in.proxyA.Set(&shape, child);
                in.proxyB.Set(&center, 1, 0);
                in.transformA = f.GetBody()->GetTransform();
                in.transformB.SetIdentity();
                in.useRadii = false; // polygon skins would widen boxes
                b2SimplexCache cache;
                cache.count = 0;
                b2DistanceOutput out;
                b2Distance(&out, &cache, &in);
                if (out.distance <= reach + OverlapTolerance) return true;
            }
            return false;
        }
        bool ReportFixture(b2Fixture* f) override {
            Collider2D& c = ColliderOf(*f);
            if (mask.Contains(c.GetSceneObject().GetLayer()) && Touches(*f)) results->push_back(&c);
            return true;
        }
    } query;
    query.center.Set(center.x, center.y);
    query.radius = radius;
    query.mask = mask;
    query.results = &results;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    _world.QueryAABB(&query, box);
    std::sort(results.begin(), results.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    results.erase(std::unique(results.begin(), results.end()), results.end());
    return int(results.size());
}

Vec2 PhysicsScene::GetGravity() const {
    b2Vec2 g = _world.GetGravity();
    return {g.x, g.y};
}

void PhysicsScene::SetGravity(Vec2 gravity) {
    _settings.gravity = gravity;
    _world.SetGravity(b2Vec2(gravity.x, gravity.y));
}

} // namespace detail
