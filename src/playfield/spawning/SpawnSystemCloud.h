#pragma once
// The cloud spawner system: clouds drift straight in from their border, each on one of three depth
// layers (CloudDepthLayer).
#include "data/SettingsTarget.h"
#include "playfield/spawning/AbstractSpawnerSystem.h"

class SpawnSystemCloud : public AbstractSpawnerSystem, public SettingsTarget {
public:
    void SetMaxClouds(std::int32_t value) override { maxNumberOfItems = value; }
    void SelectBorder() override;
    void AddSpawnedSceneObject(SceneObject& go) override;
};
