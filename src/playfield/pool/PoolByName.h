#pragma once
// A pool that a component spawns from by name, found once, when the component is created, so that a
// spawn needs no look-up. Empty when no pool had the name then, or once that pool has gone with its
// manager; an empty one spawns nothing.
#include <memory>
#include <string_view>

class SceneObject;
struct PrefabPool;

class PoolByName {
public:
    void Find(std::string_view name);
    // The spawned copy, already active; null when empty or the pool refuses.
    SceneObject* Spawn() const;

private:
    std::weak_ptr<PrefabPool> _pool;
};
