#pragma once
// Keeps the sky populated from the pools. Once started, the spawn loop checks every
// `idleCheckSeconds` (2 unless the scene says otherwise) whether fewer than `minNumberOfItems`
// objects are out; if so it sends one object in from a random border per random delay until
// `maxNumberOfItems` are out, however many leave meanwhile, and then goes back to checking. A
// minimum above the maximum counts as the maximum, so the maximum (the player's setting) is never
// passed and a high minimum tops the count up whenever one is missing. Objects count while their
// SpawnObject is listed; their despawn takes them off. A name the pool gives no object for is
// skipped (one warning per name) and the loop goes on. Derived systems choose the border, the name
// and what to do with a fresh object.
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"
#include "playfield/spawning/SpawnerState.h"

class BorderController;
class SpawnObject;
template <class T>
class TypeBuilder;

class AbstractSpawnerSystem : public Component {
public:
    std::vector<std::string> spawnObjectNames;
    std::vector<Ref<SpawnObject>> spawnObjects;
    std::vector<Ref<BorderController>> borders;
    Vec2 position;
    Vec2 velocity;
    float minDelayInSeconds = 2;
    float maxDelayInSeconds = 5;
    // Read at every spawn decision, so it may be changed while running.
    int maxNumberOfItems = 30;
    int minNumberOfItems = 5;
    SpawnerState state = SpawnerState::READY;
    // How long an idle loop waits before it looks at the count again.
    float idleCheckSeconds = 2;

    // No effect while running; the first spawn happens within the call.
    void StartSpawner();
    // The loop ends at its next check; objects already out stay.
    void StopSpawner();
    Task SpawnRunning();

    // Sets `position` and `velocity` for the next object; without borders they stay as they are.
    virtual void SelectBorder();
    // A name drawn uniformly from `spawnObjectNames`; empty when the list is.
    virtual std::string GetRandomSpawnName();
    // Counts the fresh object when it carries a SpawnObject.
    virtual void AddSpawnedSceneObject(SceneObject& go);

    void AddSpawnObject(SpawnObject& spawnObject);
    void RemoveSpawnedObject(SpawnObject& spawnObject);
    // Despawns every object this spawner has out, the last one first.
    void RemoveSpawnedObjects();
    int GetSpawnedObjectCount() const { return int(spawnObjects.size()); }

    static void Reflect(TypeBuilder<AbstractSpawnerSystem>& t);

    // Only the derived systems go into scenes.
    ~AbstractSpawnerSystem() override = 0;

private:
    bool IsCurrentLoop(unsigned loop) const { return state == SpawnerState::RUNNING && loop == _loop; }
    void SpawnNext();
    void WarnNoObject(const std::string& name);

    // Numbers the loops: a loop left waiting by a stop ends when a restart begins a new one.
    unsigned _loop = 0;
    std::vector<std::string> _namesWithoutObject;
};
