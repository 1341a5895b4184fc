#pragma once
// Delivers the contact changes recorded during a step: collision and trigger enters, trigger exits,
// each exactly once per meeting, to the live components of both colliders' objects.
#include <cstdint>
#include <vector>

#include "platform/physics/detail/ContactPairs.h"

namespace detail {

class PhysicsScene;

class ContactDispatcher {
public:
    ContactDispatcher(const PhysicsScene& scene, ContactPairs& pairs, std::vector<std::uint64_t>& changed)
        : _scene(scene), _pairs(pairs), _changed(changed) {}

    // Handlers may end more contacts (deactivating objects); those are handled in the same pass.
    void Dispatch();

private:
    void DeliverEnter(const ContactPair& pair);
    void DeliverExit(const ContactPair& pair);

    const PhysicsScene& _scene;
    ContactPairs& _pairs;
    std::vector<std::uint64_t>& _changed;
};

} // namespace detail
