#pragma once
// Box2D's callbacks for our world: the layer collision matrix as contact filter, and contact begin
// and end recorded into the pair table for delivery after the step. No game code runs in here.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/detail/ContactPairs.h"

namespace detail {

class ContactRecorder final : public b2ContactFilter, public b2ContactListener {
public:
    ContactRecorder(const PhysicsSettings& settings, ContactPairs& pairs, std::vector<std::uint64_t>& changed)
        : _settings(settings), _pairs(pairs), _changed(changed) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // While set, contacts that end are a collider leaving the simulation, not a shape being rebuilt.
    void SetLeaving(bool leaving) { _leaving = leaving; }

private:
    void Queue(ContactPair& pair);

    const PhysicsSettings& _settings;
    ContactPairs& _pairs;
    std::vector<std::uint64_t>& _changed;
    bool _leaving = false;
};

Collider2D& ColliderOf(b2Fixture& fixture);
// Each fixture carries its collider's layer in its filter's group index (the contact filter is ours,
// so Box2D reads nothing else there): the filter then reads it without going through the collider.
void SetLayer(b2Fixture& fixture, int layer);
inline int LayerOf(const b2Fixture& fixture) {
    return fixture.GetFilterData().groupIndex;
}

} // namespace detail
