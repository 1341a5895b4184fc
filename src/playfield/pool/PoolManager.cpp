/*
 * Keeps the pools and their manager in one run-wide state and routes spawns and despawns to the
 * pool that owns the object. OnCreate claims the state, registers all usable pools by name and
 * only then fills them. The static calls work on that state alone, so they need no manager at
 * hand, and objects without a registered pool fall back to plain instantiation and destruction.
 */
#include "playfield/pool/PoolManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "playfield/pool/PoolObject.h"

namespace {
// Process-wide, but reset whenever a new engine run asks for it.
struct RunState {
    std::uint64_t runId = 0;
    Ref<PoolManager> instance;
    PoolManager::PoolMap pools;
};

// Every access to the state passes through here, so pools left by an earlier run are dropped
// before anyone can see them.
RunState& CurrentRun() {
    static RunState state;
    const std::uint64_t runId = Engine::Current().RunId();
    if (state.runId != runId) {
        state.pools.clear();
        state.instance.Reset();
        state.runId = runId;
    }
    return state;
}
} // namespace

void PoolManager::Reflect(TypeBuilder<PoolManager>& t) {
    // Negative PreAlloc values count as 0 and cannot offset other pools. Pools of 15,000 and 6,000
    // copies give the message; a total of exactly 20,000 does not.
    t.Field("PrefabPoolCollection", &PoolManager::PrefabPoolCollection).Check([](const PoolManager& m) {
        std::int64_t copies = 0;
        for (const auto& pool : m.PrefabPoolCollection)
            if (pool) copies += std::max(pool->PreAlloc, 0);
        if (copies <= MaxPooledCopies) return std::string();
        return "the pools make " + std::to_string(copies) + " copies at start, more than " +
               std::to_string(MaxPooledCopies);
    });
}

PoolManager* PoolManager::Instance() {
    return CurrentRun().instance.Get();
}

void PoolManager::SetInstance(PoolManager* manager) {
    CurrentRun().instance.Reset(manager);
}

PoolManager::PoolMap& PoolManager::Pools() {
    return CurrentRun().pools;
}

void PoolManager::OnCreate() {
    PoolManager* registered = Instance();
    // This must come before the clear below, or a second manager would wipe the live manager's
    // pools on its way out.
    if (registered && registered != this) {
        Destroy(&GetSceneObject());
        return;
    }
    // Drops pools left by a manager that is already gone, whose names would otherwise collide with
    // the new ones.
    Pools().clear();
    SetInstance(this);
    InitializePrefabPools();
}

void PoolManager::InitializePrefabPools() {
    PoolMap& pools = Pools();
    // Every name first: the copies' components find the pools they spawn from as they are created.
    std::vector<PrefabPool*> registered;
    for (std::size_t i = 0; i < PrefabPoolCollection.size(); ++i) {
        const std::shared_ptr<PrefabPool>& pool = PrefabPoolCollection[i];
        if (!pool || !pool->Prefab) {
            Log::Warning("PoolManager: pool entry " + std::to_string(i) + " has no template; it is skipped.");
            continue;
        }
        const std::string& name = pool->Prefab->GetSceneObject().GetName();
        // emplace keeps the existing entry, so the first pool retains the name. With templates A,
        // B, A, C only the first A and B are registered and filled.
        if (!pools.emplace(name, pool).second) {
            Log::Error("PoolManager: a pool named '" + name +
                       "' is already registered; it and the pools after it are not registered.");
            break;
        }
        registered.push_back(pool.get());
    }
    for (PrefabPool* pool : registered)
        pool->Initialize();
}

void PoolManager::OnUpdate() {
    for (const std::shared_ptr<PrefabPool>& pool : PrefabPoolCollection)
        if (pool) pool->Poll();
}

// Uses the stored PrefabName rather than the object's current name, so renaming a copy does not
// detach it from its pool. PrefabName must therefore equal the key used at registration.
PrefabPool* PoolManager::PoolOf(const PoolObject& pooled) {
    const PoolMap& pools = Pools();
    auto it = pools.find(pooled.PrefabName);
    return it == pools.end() ? nullptr : it->second.get();
}

SceneObject* PoolManager::Spawn(std::string_view name) {
    const PoolMap& pools = Pools();
    auto it = pools.find(name);
    return it == pools.end() ? nullptr : it->second->Spawn();
}

// When `go` is itself a pooled copy, the result comes from its pool and does not carry over
// changes made to `go`.
SceneObject* PoolManager::Spawn(SceneObject& go) {
    const auto* pooled = go.GetComponent<PoolObject>();
    if (PrefabPool* pool = pooled ? PoolOf(*pooled) : nullptr) return pool->Spawn();
    return Engine::Current().Instantiate(go);
}

void PoolManager::Despawn(SceneObject* go) {
    // An object already due for destruction must not go back to a pool, which could hand it out
    // again.
    if (!go || go->IsDestroyPending()) return;
    auto* pooled = go->GetComponent<PoolObject>();
    if (PrefabPool* pool = pooled ? PoolOf(*pooled) : nullptr)
        pool->Despawn(*go, *pooled);
    else
        Destroy(go);
}

bool PoolManager::PoolExists(std::string_view name) {
    return Pools().count(name) != 0;
}

// Being pooled is not enough: the answer is false when the object's PrefabName has no registered
// pool.
bool PoolManager::PoolExists(const SceneObject* go) {
    const auto* pooled = go ? go->GetComponent<PoolObject>() : nullptr;
    return pooled && PoolOf(*pooled);
}
