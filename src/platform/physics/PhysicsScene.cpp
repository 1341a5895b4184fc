#include "platform/physics/detail/PhysicsScene.h"

#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/WorldQueries.h"
#include "platform/scene/Transform.h"

namespace detail {
namespace {
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
// Up to this many colliders on a query's layers, a point query tests them one by one.
constexpr std::size_t FewColliders = 8;

template <class Record>
void SwapRemove(std::vector<Record*>& list, Record& record) {
    list[record.index] = list.back();
    list[record.index]->index = record.index;
    list.pop_back();
}
} // namespace

PhysicsScene::PhysicsScene(const PhysicsSettings& settings)
    : _settings(settings), _recorder(_settings, _pairs, _changed),
      _world(b2Vec2(settings.gravity.x, settings.gravity.y)), _builder(_world, _layers, _circles),
      _sync(_builder, _bodies, _colliders), _dispatcher(*this, _pairs, _changed) {
    _world.SetContactFilter(&_recorder);
    _world.SetContactListener(&_recorder);
    // Sleeping bodies would miss static triggers moved onto them by code; the game's bodies rarely rest.
    _world.SetAllowSleeping(false);
}

PhysicsScene::~PhysicsScene() {
    for (BodyRecord* r : _bodies) {
        r->transform->RemoveObserver(*r);
        b2Vec2 v = r->body->GetLinearVelocity();
        r->rigidbody->_velocity = {v.x, v.y};
        r->rigidbody->_record = nullptr;
    }
    for (ColliderRecord* r : _colliders) {
        r->object->GetTransform().RemoveObserver(*r);
        r->collider->_record = nullptr;
    }
}

BodyRecord& PhysicsScene::AcquireBody() {
    if (_freeBodies.empty()) {
        _bodyStore.push_back(std::make_unique<BodyRecord>());
        // With room for its collider: a record goes round many bodies, and one that first served a
        // body without colliders would otherwise allocate whenever one comes.
        _bodyStore.back()->colliders.reserve(1);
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
    _builder.CreateBody(r);
    r.transform->AddObserver(r);
}

void PhysicsScene::Leave(Rigidbody2D& rigidbody) {
    BodyRecord& r = *rigidbody._record;
    r.transform->RemoveObserver(r);
    _sync.Forget(r);
    // Its colliders are left unbuilt; the next sync builds them again, static or on an outer body.
    for (ColliderRecord* c : r.colliders)
        _sync.Queue(*c);
    _recorder.SetLeaving(true);
    _builder.DestroyBody(r);
    _recorder.SetLeaving(false);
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
    _layers.Add(r, r.object->GetLayer());
    r.object->GetTransform().AddObserver(r);
    _sync.Queue(r);
}

void PhysicsScene::Leave(Collider2D& collider) {
    ColliderRecord& r = *collider._record;
    r.object->GetTransform().RemoveObserver(r);
    _sync.Forget(r);
    _recorder.SetLeaving(true);
    _builder.Unbuild(r);
    _recorder.SetLeaving(false);
    _layers.Remove(r);
    SwapRemove(_colliders, r);
    r.collider = nullptr;
    _freeColliders.push_back(&r);
    collider._record = nullptr;
}

bool PhysicsScene::IsBuilt(const Collider2D& collider) const {
    return collider._record && collider._record->body;
}

void PhysicsScene::Reshape(Collider2D& collider) {
    ColliderRecord* r = collider._record;
    if (!r || !r->body) return;
    _builder.Reshape(*r);
    if (r->attached) _builder.ApplyMass(*r->attached);
}

void PhysicsScene::ApplySettings(Rigidbody2D& rigidbody) {
    _builder.ApplySettings(*rigidbody._record);
}

void PhysicsScene::Sync() {
    // Code may have moved these (a body moved by code has its colliders here too); those built,
    // rebuilt, reshaped or relayered tell the circle queries themselves.
    for (const ColliderRecord* c : _sync.DirtyColliders())
        if (c->body) _circles.Invalidate(c->layer);
    _sync.Sync();
}

void PhysicsScene::Step(float deltaTime) {
    Sync();
    if (deltaTime > 0 && std::isfinite(deltaTime))
        _world.Step(deltaTime, VelocityIterations, PositionIterations);
    _circles.Invalidate();
    _sync.WriteBack();
    _dispatcher.Dispatch();
}

Collider2D* PhysicsScene::OverlapPoint(Vec2 point, LayerMask mask) {
    Sync();
    if (_layers.Count(mask) > FewColliders) return WorldQueries::OverlapPoint(_world, point, mask);
    // The same answer as the broad phase's: a fixture's bounds hold its shape, and only a shape that
    // holds the point counts.
    const b2Vec2 p(point.x, point.y);
    Collider2D* best = nullptr;
    _layers.ForEach(mask, [&](const ColliderRecord& r) {
        Collider2D* c = r.collider;
        if (!r.body || (best && best->GetInstanceID() < c->GetInstanceID())) return;
        for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext())
            if (&ColliderOf(*f) == c && f->TestPoint(p)) {
                best = c;
                return;
            }
    });
    return best;
}

int PhysicsScene::OverlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                   std::vector<Collider2D*>& results) {
    Sync();
    return _circles.OverlapCircleAll(_world, _layers, center, radius, mask, results);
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
