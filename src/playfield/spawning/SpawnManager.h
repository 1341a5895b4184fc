#pragma once
// A simpler, self-starting spawner: whenever it is not spawning and holds fewer than `minAmount`
// objects, it adds one per pause of `minPauseTime` to `maxPauseTime` seconds until it holds
// `maxAmount`. Its list is not told about despawns; it shrinks only through RemoveSpawnedObjects.
// A spawn that gives no object is listed as an empty entry: with no borders or no pool the run still
// ends once the list is full.
#include <vector>

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"

class SpawnObject;
template <class T>
class TypeBuilder;

class SpawnManager : public Component {
public:
    std::vector<Ref<::SpawnObject>> spawnObjects;
    int defaultMaxAmount = 0;
    int defaultMinAmount = 0;
    int maxAmount = 0;
    int minAmount = 0;
    bool spawning = false;
    float minPauseTime = 0.5f;
    float maxPauseTime = 1.5f;

    // Places one new object; null when none could be spawned.
    virtual ::SpawnObject* SpawnObject() = 0;
    virtual void ResetDefault();
    Task SetupSpawnObject();
    void RemoveSpawnedObjects();

    void OnUpdate() override;

    static void Reflect(TypeBuilder<SpawnManager>& t);

protected:
    SpawnManager() = default;
};
