#pragma once
// On every spawnable object template. While the object is out it checks every `repeatRate` seconds
// (the first time `startTime` seconds after its spawn) whether it still lies over the game-area
// trigger on `gameAreaLayer`, and hands itself back to its pool once it does not. Its despawn takes
// it off the count of the spawner that has it out. Needs the object's PoolObject.
#include "platform/base/Event.h"
#include "platform/base/LayerMask.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

class AbstractSpawnerSystem;
class PoolObject;
template <class T>
class TypeBuilder;

class SpawnObject : public Component {
public:
    LayerMask gameAreaLayer;
    float repeatRate = 4;
    float startTime = 1;
    // The spawner that has this object out; set by AbstractSpawnerSystem::AddSpawnObject.
    Ref<AbstractSpawnerSystem> spawnerSystem;

    void CheckForTriggerArea();
    void OnSpawn(PoolObject* sender, const EventArgs& args);
    void OnDespawn(PoolObject* sender, const EventArgs& args);

    void OnCreate() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<SpawnObject>& t);

private:
    void LeaveSpawner();

    Ref<PoolObject> _poolObject;
    Subscription _despawnedSubscription;
    Subscription _spawnedSubscription;
};
