#pragma once
// The cloud spawner system: clouds drift straight in from their border, each on one of three depth
// layers (CloudDepthLayer).
#include "playfield/spawning/AbstractSpawnerSystem.h"

class SpawnSystemCloud : public AbstractSpawnerSystem {
public:
    void SelectBorder() override;
    void AddSpawnedSceneObject(SceneObject& go) override;
};
