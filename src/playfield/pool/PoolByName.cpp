/*
 * Resolves a pool name to a weak reference, so this handle does not keep the pool alive; Spawn
 * locks it for the call.
 */
#include "playfield/pool/PoolByName.h"

#include "playfield/pool/PoolManager.h"

void PoolByName::Find(std::string_view name) {
    const PoolManager::PoolMap& pools = PoolManager::Pools();
    auto it = pools.find(name);
    _pool = it == pools.end() ? nullptr : it->second;
}

SceneObject* PoolByName::Spawn() const {
    const std::shared_ptr<PrefabPool> pool = _pool.lock();
    return pool ? pool->Spawn() : nullptr;
}
