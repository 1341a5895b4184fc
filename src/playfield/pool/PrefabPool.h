#pragma once
// One pool of ready-made copies of one object template: a plain record in the pool manager's list,
// configured in the scene. Idle copies wait on a stack (last in, first out), deactivated; a spawn
// takes one (making more when the stack is empty), a despawn puts it back. Optionally limited
// (HardLimit) and culled (Cull). Copies destroyed by other code (a scene unload) are dropped, not
// handed out.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/base/Object.h"

class PoolObject;
class SceneObject;
template <class T>
class TypeBuilder;

struct PrefabPool {
    // Held by shared pointer in the manager's list, so that an entry may be left out (null).
    static constexpr bool IsRecord = true;

    Ref<PoolObject> Prefab;
    std::int32_t PreAlloc = 8;
    // Copies added whenever a spawn finds the stack empty; below 1 counts as 1.
    std::int32_t AllocBlock = 1;
    bool HardLimit = false;
    // With HardLimit: most copies out at once, and most copies held on the stack.
    std::int32_t Limit = 8;
    bool Cull = false;
    std::int32_t CullAbove = 8;
    float CullDelay = 10.0f;
    // An idle copy and its PoolObject, found once when the copy is made or taken back.
    struct IdleCopy {
        Ref<SceneObject> copy;
        Ref<PoolObject> pooled;
    };
    std::vector<IdleCopy> Pool;
    float TimeOfLastCull = std::numeric_limits<float>::lowest();
    // Copies handed out and not yet taken back.
    std::int32_t SpawnCount = 0;

    static void Reflect(TypeBuilder<PrefabPool>& t);

    // Names the template after its scene object and makes PreAlloc copies.
    void Initialize();
    void Allocate(int count);
    // The top idle copy, made first when none is idle, and its PoolObject (null without one); null
    // when the limit or a missing template refuses.
    SceneObject* Pop(PoolObject*& pooled);
    // Takes back a copy of this pool whose PoolObject the caller has found.
    void Push(SceneObject& go, PoolObject& pooled);
    // One cull when due: removes about half the idle copies above CullAbove.
    void Poll();
    SceneObject* Spawn();
    void Despawn(SceneObject& go);
    void Despawn(SceneObject& go, PoolObject& pooled);

private:
    void Hold(SceneObject& copy, PoolObject* pooled);
    SceneObject* TakeTop(PoolObject*& pooled);
    void DropDestroyedCopies();
};
