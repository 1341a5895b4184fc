/*
 * Ties a pooled object's time in the scene to a repeating position check. The PoolObject's Spawned
 * event starts the check and its Despawned event stops it and reports to the spawner. The check
 * itself despawns the object once it is outside the game area, which leads back to the Despawned
 * handler.
 */
#include "playfield/spawning/SpawnObject.h"

#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/Physics2D.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/pool/PoolObject.h"
#include "playfield/spawning/AbstractSpawnerSystem.h"

namespace {
// Registration, InvokeRepeating and CancelInvoke find the method by this name, so all three share
// one constant.
constexpr const char* CheckMethod = "CheckForTriggerArea";
}

void SpawnObject::Reflect(TypeBuilder<SpawnObject>& t) {
    t.Field("gameAreaLayer", &SpawnObject::gameAreaLayer)
        .Field("repeatRate", &SpawnObject::repeatRate)
        .Field("startTime", &SpawnObject::startTime)
        .Method(CheckMethod, &SpawnObject::CheckForTriggerArea);
}

void SpawnObject::OnCreate() {
    _poolObject = GetComponent<PoolObject>();
    if (!_poolObject) {
        Log::Error("SpawnObject on " + GetSceneObject().ToString() +
                   ": needs a PoolObject; the object never checks the game area");
        return;
    }
    _despawnedSubscription = _poolObject->Despawned.Listen(this, &SpawnObject::OnDespawn);
    _spawnedSubscription = _poolObject->Spawned.Listen(this, &SpawnObject::OnSpawn);
}

void SpawnObject::OnDestroy() {
    // An object destroyed while out must not stay on its spawner's count.
    LeaveSpawner();
}

void SpawnObject::OnSpawn(PoolObject*, const EventArgs&) {
    // The spawner places the object only after the pool has returned it, so a check made at once
    // would test the old position. With the defaults, checks come 1, 5 and 9 seconds after the
    // spawn.
    InvokeRepeating(CheckMethod, startTime, repeatRate);
}

void SpawnObject::OnDespawn(PoolObject*, const EventArgs&) {
    // Without this, an idle copy would go on being checked and despawned.
    CancelInvoke(CheckMethod);
    LeaveSpawner();
}

void SpawnObject::LeaveSpawner() {
    // Null for objects that no AbstractSpawnerSystem has listed, such as those of a SpawnManager;
    // then there is no count to correct.
    if (AbstractSpawnerSystem* spawner = spawnerSystem.Get()) spawner->RemoveSpawnedObject(*this);
}

void SpawnObject::CheckForTriggerArea() {
    if (!Physics2D::OverlapPoint(GetTransform().GetPosition().XY(), gameAreaLayer))
        PoolManager::Despawn(&GetSceneObject());
}
