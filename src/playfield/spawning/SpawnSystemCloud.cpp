/*
 * Replaces the base system's border choice and adds a random depth layer to each spawned cloud.
 */
#include "playfield/spawning/SpawnSystemCloud.h"

#include "playfield/camera/BorderController.h"
#include "playfield/spawning/CloudDepthLayer.h"

void SpawnSystemCloud::SelectBorder() {
    if (BorderController* border = BorderController::PickRandom(borders)) {
        position = border->GetStartPosition();
        velocity = border->direction * CloudDepthLayer::DriftSpeed;
    }
}

void SpawnSystemCloud::AddSpawnedSceneObject(SceneObject& go) {
    AbstractSpawnerSystem::AddSpawnedSceneObject(go);
    // Applied after the base step, so the layer's scale, velocity and sorting order are written
    // last. It uses the velocity SelectBorder stored.
    CloudDepthLayer::Random().ApplyTo(go, velocity);
}
