#pragma once
// The simple cloud spawner: a cloud from a random border of `cloudPrefabs`, drifting straight in on
// one of the three depth layers. `spawnName` is kept with the spawner but not used for spawning.
#include <string>
#include <vector>

#include "playfield/spawning/SpawnManager.h"

class BorderController;

class CloudSpawner : public SpawnManager {
public:
    std::vector<Ref<BorderController>> borders;
    std::vector<std::string> cloudPrefabs;
    std::string spawnName = "Clouds_1";

    ::SpawnObject* SpawnObject() override;
    void ResetConfig() { ResetDefault(); }

    static void Reflect(TypeBuilder<CloudSpawner>& t);
};
