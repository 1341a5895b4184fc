#include "playfield/pool/PrefabPool.h"

#include <algorithm>
#include <string>

#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "playfield/pool/PoolObject.h"

namespace {
// Copies one pool may hold; each is a whole object tree.
constexpr double MaxPoolSize = 10000;
} // namespace

void PrefabPool::Reflect(TypeBuilder<PrefabPool>& t) {
    t.Field("Prefab", &PrefabPool::Prefab)
        .Field("PreAlloc", &PrefabPool::PreAlloc, {0, MaxPoolSize})
        .Field("AllocBlock", &PrefabPool::AllocBlock)
        .Field("HardLimit", &PrefabPool::HardLimit)
        .Field("Limit", &PrefabPool::Limit, {0, MaxPoolSize})
        .Field("Cull", &PrefabPool::Cull)
        .Field("CullAbove", &PrefabPool::CullAbove, {0, MaxPoolSize})
        .Field("CullDelay", &PrefabPool::CullDelay);
}

void PrefabPool::Initialize() {
    if (!Prefab) return;
    Prefab->PrefabName = Prefab->GetSceneObject().GetName();
    if (AllocBlock < 1) {
        // A spawn keeps adding blocks until the stack holds a copy: an empty block would never end.
        Log::Warning("PrefabPool '" + Prefab->PrefabName + "': AllocBlock " + std::to_string(AllocBlock) +
                     " is below 1; 1 is used.");
        AllocBlock = 1;
    }
    for (const IdleCopy& idle : Pool)
        if (PoolObject* pooled = idle.pooled.Get()) pooled->_idleIn = nullptr;
    Pool.clear();
    Pool.reserve(std::size_t(std::max(PreAlloc, 0)));
    Allocate(PreAlloc);
}

void PrefabPool::Allocate(int count) {
    if (!Prefab) return;
    if (HardLimit && int(Pool.size()) + count > Limit) count = Limit - int(Pool.size());
    const SceneObject& original = Prefab->GetSceneObject();
    // Room on the stack for every copy made, so that taking one back never allocates.
    Pool.reserve(Pool.size() + std::size_t(std::max(SpawnCount, 0)) + std::size_t(std::max(count, 0)));
    // A quit asked for meanwhile ends the filling: the game is closing.
    for (int i = 0; i < count && !Application::QuitRequested(); ++i) {
        // The copy's PoolObject deactivates it as it is created.
        SceneObject* copy = Engine::Current().Instantiate(original);
        copy->SetName(copy->GetName() + std::to_string(i));
        Hold(*copy, copy->GetComponent<PoolObject>());
    }
}

SceneObject* PrefabPool::Pop(PoolObject*& pooled) {
    pooled = nullptr;
    if (HardLimit && SpawnCount >= Limit) return nullptr;
    DropDestroyedCopies();
    while (Pool.empty()) {
        if (HardLimit && SpawnCount >= Limit) return nullptr;
        Allocate(AllocBlock);
        if (Pool.empty()) return nullptr; // the template is gone
    }
    ++SpawnCount;
    return TakeTop(pooled);
}

void PrefabPool::Push(SceneObject& go, PoolObject& pooled) {
    // Refused: the copy stays in the scene, inactive and untracked, still counted as out.
    if (HardLimit && int(Pool.size()) >= Limit) return;
    SpawnCount = std::max(SpawnCount - 1, 0);
    Hold(go, &pooled);
}

void PrefabPool::Poll() {
    if (!Cull || int(Pool.size()) <= CullAbove) return;
    const float now = Time::GameTime();
    if (now <= TimeOfLastCull + CullDelay) return;
    TimeOfLastCull = now;
    PoolObject* pooled = nullptr;
    for (int counter = CullAbove; counter <= int(Pool.size()) && !Pool.empty(); ++counter)
        Destroy(TakeTop(pooled));
}

SceneObject* PrefabPool::Spawn() {
    PoolObject* pooled = nullptr;
    SceneObject* copy = Pop(pooled);
    if (pooled) pooled->OnSpawn();
    return copy;
}

void PrefabPool::Despawn(SceneObject& go) {
    if (auto* pooled = go.GetComponent<PoolObject>()) Despawn(go, *pooled);
}

void PrefabPool::Despawn(SceneObject& go, PoolObject& pooled) {
    if (!Prefab || pooled.PrefabName != Prefab->PrefabName) return;
    // The copy's mark spares searching the stack on every despawn; a refusal is still confirmed.
    if (pooled._idleIn == this &&
        std::any_of(Pool.begin(), Pool.end(), [&go](const IdleCopy& idle) { return idle.copy == &go; })) {
        Log::Warning("Warning: SceneObject already exists in pool. Cancelling Despawn.");
        return;
    }
    pooled.OnDespawn();
    Push(go, pooled);
}

void PrefabPool::Hold(SceneObject& copy, PoolObject* pooled) {
    Pool.push_back({&copy, pooled});
    if (pooled) pooled->_idleIn = this;
}

SceneObject* PrefabPool::TakeTop(PoolObject*& pooled) {
    const IdleCopy top = Pool.back();
    Pool.pop_back();
    SceneObject* copy = top.copy.Get();
    pooled = copy ? top.pooled.Get() : nullptr;
    if (pooled) pooled->_idleIn = nullptr;
    return copy;
}

void PrefabPool::DropDestroyedCopies() {
    while (!Pool.empty() && (!Pool.back().copy || Pool.back().copy->IsDestroyPending()))
        Pool.pop_back();
}
