/*
 * Runs a timed loop that takes objects from the pools, places and launches them, and lists them
 * until they leave. Each pass picks a border, draws a name, spawns, and hands the object to
 * AddSpawnedSceneObject, where a derived system can adjust it. `position` and `velocity` carry the
 * border's choice to the spawn that follows. The length of `spawnObjects` is the count the loop
 * steers by; a SpawnObject takes itself off through RemoveSpawnedObject.
 */
#include "playfield/spawning/AbstractSpawnerSystem.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/camera/BorderController.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/spawning/SpawnObject.h"

void AbstractSpawnerSystem::Reflect(TypeBuilder<AbstractSpawnerSystem>& t) {
    t.Field("spawnObjectNames", &AbstractSpawnerSystem::spawnObjectNames)
        .Field("borders", &AbstractSpawnerSystem::borders)
        .Field("position", &AbstractSpawnerSystem::position)
        .Field("velocity", &AbstractSpawnerSystem::velocity)
        .Field("minDelayInSeconds", &AbstractSpawnerSystem::minDelayInSeconds, {0, 3600})
        .Field("maxDelayInSeconds", &AbstractSpawnerSystem::maxDelayInSeconds, {0, 3600})
        .Field("maxNumberOfItems", &AbstractSpawnerSystem::maxNumberOfItems, {0, 10000})
        .Field("minNumberOfItems", &AbstractSpawnerSystem::minNumberOfItems, {0, 10000})
        .Check([](const AbstractSpawnerSystem& s) {
            // The random delay is drawn between these two, so they must be in order. Equal values
            // pass.
            return s.minDelayInSeconds <= s.maxDelayInSeconds
                       ? std::string()
                       : "minDelayInSeconds " + std::to_string(s.minDelayInSeconds) +
                             " is above maxDelayInSeconds " + std::to_string(s.maxDelayInSeconds);
        })
        .Field("state", &AbstractSpawnerSystem::state)
        .Field("idleCheckSeconds", &AbstractSpawnerSystem::idleCheckSeconds, {0.01, 3600})
        .Method("StartSpawner", &AbstractSpawnerSystem::StartSpawner)
        .Method("StopSpawner", &AbstractSpawnerSystem::StopSpawner)
        .Method("SpawnRunning", &AbstractSpawnerSystem::SpawnRunning)
        .Method("RemoveSpawnedObjects", &AbstractSpawnerSystem::RemoveSpawnedObjects);
}

// A pure virtual destructor still needs a body, because the destructor of each derived class calls
// it.
AbstractSpawnerSystem::~AbstractSpawnerSystem() = default;

void AbstractSpawnerSystem::StartSpawner() {
    if (state == SpawnerState::RUNNING) return;
    // Must come before StartTask: the loop runs at once up to its first wait, and would end
    // immediately if it still found READY.
    state = SpawnerState::RUNNING;
    StartTask(SpawnRunning());
}

void AbstractSpawnerSystem::StopSpawner() {
    state = SpawnerState::READY;
}

Task AbstractSpawnerSystem::SpawnRunning() {
    // The state alone can't tell an old loop from a new one. If loop 1 is stopped and the spawner
    // restarted during its wait, `_loop` is 2 when loop 1 wakes, so it ends although the state is
    // RUNNING again.
    const unsigned loop = ++_loop;
    while (IsCurrentLoop(loop)) {
        // With a minimum of 5 and a maximum of 30, a run starts at 4 objects or fewer. With a
        // minimum of 40 and a maximum of 30, it starts at 29. A maximum of 0 never starts one.
        bool spawn = GetSpawnedObjectCount() < std::min(minNumberOfItems, maxNumberOfItems);
        // Once started, a run goes on to the maximum however many leave meanwhile.
        while (spawn && IsCurrentLoop(loop)) {
            SelectBorder();
            SpawnNext();
            if (GetSpawnedObjectCount() >= maxNumberOfItems) spawn = false;
            // Also waited after a failed spawn, which leaves the count unchanged and so doesn't
            // end the run.
            co_await WaitSeconds(Random::Range(minDelayInSeconds, maxDelayInSeconds));
        }
        co_await WaitSeconds(idleCheckSeconds);
    }
}

void AbstractSpawnerSystem::SpawnNext() {
    const std::string name = GetRandomSpawnName();
    SceneObject* go = PoolManager::Spawn(name);
    if (!go) {
        WarnNoObject(name);
        return;
    }
    // Placed and launched before AddSpawnedSceneObject, so that an override finds both set and may
    // replace them.
    go->GetTransform().SetPosition(Vec3(position, 0));
    if (auto* body = go->GetComponent<Rigidbody2D>()) body->SetVelocity(velocity);
    AddSpawnedSceneObject(*go);
}

void AbstractSpawnerSystem::WarnNoObject(const std::string& name) {
    // An empty name, drawn when `spawnObjectNames` is empty, is remembered like the others and so
    // is also reported once.
    if (std::find(_namesWithoutObject.begin(), _namesWithoutObject.end(), name) != _namesWithoutObject.end())
        return;
    _namesWithoutObject.push_back(name);
    const std::string type = GetTypeInfo() ? GetTypeInfo()->name : "Spawner";
    Log::Warning(type + " on " + GetSceneObject().ToString() + ": no pool gave an object for \"" + name +
                 "\"; such spawns are skipped");
}

void AbstractSpawnerSystem::SelectBorder() {
    // Both values come from the same border, so an object starts out with the velocity that
    // belongs to its starting place.
    if (BorderController* border = BorderController::PickRandom(borders)) {
        position = border->GetStartPosition();
        velocity = border->GetStartVelocity();
    }
}

std::string AbstractSpawnerSystem::GetRandomSpawnName() {
    if (spawnObjectNames.empty()) return {};
    // The upper bound is exclusive: three names give index 0, 1 or 2.
    return spawnObjectNames[std::size_t(Random::Range(0, int(spawnObjectNames.size())))];
}

void AbstractSpawnerSystem::AddSpawnedSceneObject(SceneObject& go) {
    // Only objects with a SpawnObject are listed, so only they count toward the minimum and
    // maximum.
    if (auto* spawnObject = go.GetComponent<SpawnObject>()) AddSpawnObject(*spawnObject);
}

void AbstractSpawnerSystem::AddSpawnObject(SpawnObject& spawnObject) {
    // The way back to this list: the object calls RemoveSpawnedObject through it on despawn or
    // destruction.
    spawnObject.spawnerSystem = this;
    spawnObjects.emplace_back(&spawnObject);
}

void AbstractSpawnerSystem::RemoveSpawnedObject(SpawnObject& spawnObject) {
    // An object that isn't listed is ignored, so leaving twice, by a despawn and then a
    // destruction, does no harm.
    auto it = std::find(spawnObjects.begin(), spawnObjects.end(), &spawnObject);
    if (it != spawnObjects.end()) spawnObjects.erase(it);
}

void AbstractSpawnerSystem::RemoveSpawnedObjects() {
    // Each despawn takes its own entry off the list, so walk a copy.
    const std::vector<Ref<SpawnObject>> out(spawnObjects.rbegin(), spawnObjects.rend());
    for (const Ref<SpawnObject>& spawnObject : out)
        if (spawnObject) PoolManager::Despawn(&spawnObject->GetSceneObject());
}
