/*
 * Supplies SpawnManager's fill loop with clouds: a random border gives the place and direction, a
 * random name the pool copy, and a random depth layer its size, speed and drawing order.
 */
#include "playfield/spawning/CloudSpawner.h"

#include "platform/base/Random.h"
#include "platform/loading/TypeRegistry.h"
#include "playfield/camera/BorderController.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/spawning/CloudDepthLayer.h"
#include "playfield/spawning/SpawnObject.h"

void CloudSpawner::Reflect(TypeBuilder<CloudSpawner>& t) {
    t.Field("borders", &CloudSpawner::borders)
        .Field("cloudPrefabs", &CloudSpawner::cloudPrefabs)
        .Field("spawnName", &CloudSpawner::spawnName)
        .Method("ResetConfig", &CloudSpawner::ResetConfig);
}

::SpawnObject* CloudSpawner::SpawnObject() {
    BorderController* border = BorderController::PickRandom(borders);
    // The empty list must be caught here, since the draw below would have no valid index.
    if (!border || cloudPrefabs.empty()) return nullptr;
    const Vec2 position = border->GetStartPosition();
    // Built from the border's direction rather than its start velocity; the layer's factor is
    // applied later, in ApplyTo.
    const Vec2 baseVelocity = border->direction * CloudDepthLayer::DriftSpeed;
    SceneObject* go =
        PoolManager::Spawn(cloudPrefabs[std::size_t(Random::Range(0, int(cloudPrefabs.size())))]);
    if (!go) return nullptr;
    CloudDepthLayer::Random().ApplyTo(*go, baseVelocity);
    go->GetTransform().SetPosition(Vec3(position, 0));
    // Null when the copy has no SpawnObject, although the cloud is already in the scene.
    return go->GetComponent<::SpawnObject>();
}
