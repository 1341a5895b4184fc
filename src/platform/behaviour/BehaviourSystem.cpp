/*
 * Ticks the registered graph owners by index in a list that may change while they run. Add appends
 * without duplicates; Remove erases at once, or during a pass only blanks the entry, which
 * OnLateUpdate clears out afterwards.
 */
#include "platform/behaviour/BehaviourSystem.h"

#include <algorithm>

#include "platform/behaviour/GraphOwner.h"

namespace {
BehaviourSystem* current = nullptr;
}

BehaviourSystem::BehaviourSystem() {
    _owners.reserve(64);
    current = this;
}

BehaviourSystem::~BehaviourSystem() {
    // An older system that ends must not clear the pointer to a newer one.
    if (current == this) current = nullptr;
}

BehaviourSystem* BehaviourSystem::Current() {
    return current;
}

void BehaviourSystem::Add(GraphOwner* owner) {
    if (std::find(_owners.begin(), _owners.end(), owner) == _owners.end()) _owners.push_back(owner);
}

void BehaviourSystem::Remove(GraphOwner* owner) {
    auto it = std::find(_owners.begin(), _owners.end(), owner);
    if (it == _owners.end()) return;
    if (_ticking) {
        *it = nullptr; // compacted after the pass, so the pass's indices stay valid
        _removed = true;
    } else {
        _owners.erase(it);
    }
}

void BehaviourSystem::OnLateUpdate() {
    _ticking = true;
    // Owners enabled during the pass first tick in the next frame.
    const std::size_t count = _owners.size();
    // Indices are used because an Add during a tick may reallocate the list.
    for (std::size_t i = 0; i < count; ++i)
        if (GraphOwner* o = _owners[i]) o->Tick();
    _ticking = false;
    if (_removed) {
        std::erase(_owners, nullptr);
        _removed = false;
    }
}
