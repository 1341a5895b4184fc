/*
 * Starts clouds on a randomly picked border, drifting along its inward direction, and gives the
 * spawned object a random depth layer.
 */
#include "playfield/SpawnSystemCloud.h"

#include "playfield/BorderController.h"
#include "playfield/CloudDepthLayer.h"

void SpawnSystemCloud::SelectBorder() {
    // With no border drawn, position and velocity keep their previous values.
    if (BorderController* border = BorderController::PickRandom(borders)) {
        position = border->GetStartPosition();
        velocity = border->direction * CloudDepthLayer::DriftSpeed;
    }
}

void SpawnSystemCloud::AddSpawnedSceneObject(SceneObject& go) {
    AbstractSpawnerSystem::AddSpawnedSceneObject(go);
    CloudDepthLayer::Random().ApplyTo(go, velocity);
}
