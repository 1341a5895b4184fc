/*
 * Listens to Box2D's contact callbacks and keeps one table entry per pair of colliders, counting
 * how many of their shapes touch. Callbacks call no component: they update the entry and queue its
 * key for later delivery. ShouldCollide decides by the settings' layer matrix which fixtures may
 * meet at all.
 */
#include "platform/physics/detail/ContactRecorder.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneObject.h"

namespace detail {

Collider2D& ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

// The layer travels in the filter's group index; ShouldCollide replaces Box2D's own group and mask
// rule, so the number has no grouping effect.
void SetLayer(b2Fixture& fixture, int layer) {
    b2Filter filter = fixture.GetFilterData();
    filter.groupIndex = std::int16_t(layer);
    fixture.SetFilterData(filter); // its contacts are filtered again
}

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return _settings.Collides(LayerOf(*a), LayerOf(*b));
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider2D& a = ColliderOf(*fixtureA);
    Collider2D& b = ColliderOf(*fixtureB);
    ContactPair& pair = _pairs.FindOrAdd(ContactPairs::KeyOf(a, b));
    // A pair waits in the changed list at most once, so room for every pair the table can hold
    // means a step with more changes than ever before allocates nothing there.
    if (_changed.capacity() < _pairs.Room()) _changed.reserve(_pairs.Room());
    // Details are taken from the first touching shape only, and only when an enter is still to be
    // told. If two shapes touch, the count goes 0, 1, 2 and the second leaves the velocities and
    // points alone.
    if (pair.touching++ == 0 && (!pair.reported || pair.left)) {
        const bool aFirst = a.GetInstanceID() < b.GetInstanceID();
        b2Vec2 va = fixtureA->GetBody()->GetLinearVelocity();
        b2Vec2 vb = fixtureB->GetBody()->GetLinearVelocity();
        pair.first = aFirst ? &a : &b;
        pair.second = aFirst ? &b : &a;
        pair.firstVelocity = aFirst ? Vec2{va.x, va.y} : Vec2{vb.x, vb.y};
        pair.secondVelocity = aFirst ? Vec2{vb.x, vb.y} : Vec2{va.x, va.y};
        pair.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
        pair.pointCount = 0;
        if (!pair.trigger) {
            b2WorldManifold world;
            contact->GetWorldManifold(&world);
            pair.pointCount = contact->GetManifold()->pointCount;
            for (int i = 0; i < pair.pointCount; ++i)
                pair.points[std::size_t(i)] = {world.points[i].x, world.points[i].y};
        }
    }
    Queue(pair);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    ContactPair* pair = _pairs.Find(
        ContactPairs::KeyOf(ColliderOf(*contact->GetFixtureA()), ColliderOf(*contact->GetFixtureB())));
    if (!pair) return;
    // Only a collider or body leaving the simulation sets this. An ordinary parting followed by a
    // new touch before delivery counts as one unbroken meeting.
    if (--pair->touching <= 0 && _leaving) pair->left = true;
    Queue(*pair);
}

void ContactRecorder::Queue(ContactPair& pair) {
    if (pair.queued) return;
    pair.queued = true;
    // Stores the key, not the address, since entries can move within the table.
    _changed.push_back(pair.key);
}

} // namespace detail
