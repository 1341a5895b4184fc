/*
 * Fills a list of spawned objects by itself. OnUpdate watches the count and starts a fill task,
 * which adds entries through the derived class's SpawnObject until the maximum is reached. The
 * `spawning` flag, shared by the two, keeps a second task from starting beside the first.
 */
#include "playfield/spawning/SpawnManager.h"

#include "platform/base/Random.h"
#include "platform/loading/TypeRegistry.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/spawning/SpawnObject.h"

void SpawnManager::Reflect(TypeBuilder<SpawnManager>& t) {
    t.Field("defaultMaxAmount", &SpawnManager::defaultMaxAmount)
        .Field("defaultMinAmount", &SpawnManager::defaultMinAmount)
        .Field("maxAmount", &SpawnManager::maxAmount)
        .Field("minAmount", &SpawnManager::minAmount)
        .Field("spawning", &SpawnManager::spawning)
        .Field("minPauseTime", &SpawnManager::minPauseTime)
        .Field("maxPauseTime", &SpawnManager::maxPauseTime)
        .Method("SetupSpawnObject", &SpawnManager::SetupSpawnObject)
        .Method("ResetDefault", &SpawnManager::ResetDefault)
        .Method("RemoveSpawnedObjects", &SpawnManager::RemoveSpawnedObjects);
}

void SpawnManager::OnUpdate() {
    if (!spawning && int(spawnObjects.size()) < minAmount) StartTask(SetupSpawnObject());
}

Task SpawnManager::SetupSpawnObject() {
    // Set before the first wait; otherwise the next update would find the count still low and
    // start another task.
    spawning = true;
    // With a minimum of 2 and a maximum of 5, filling starts at 1 entry and ends at 5. `maxAmount`
    // is read again after every spawn.
    while (int(spawnObjects.size()) < maxAmount) {
        co_await WaitSeconds(Random::Range(minPauseTime, maxPauseTime));
        // A spawn that gave nothing is listed too, so a spawner with nothing to spawn still fills up.
        spawnObjects.emplace_back(SpawnObject());
    }
    spawning = false;
}

// Changes only the limits; objects already listed stay.
void SpawnManager::ResetDefault() {
    maxAmount = defaultMaxAmount;
    minAmount = defaultMinAmount;
}

void SpawnManager::RemoveSpawnedObjects() {
    // The leading :: is needed, as plain SpawnObject means the member function here.
    for (const Ref<::SpawnObject>& spawned : spawnObjects)
        if (spawned) PoolManager::Despawn(&spawned->GetSceneObject());
    // Empties out the null entries too, so the count is 0 and the next update can start a new
    // fill.
    spawnObjects.clear();
}
