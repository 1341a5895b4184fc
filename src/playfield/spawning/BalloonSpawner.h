#pragma once
// The simple balloon spawner: a balloon from a random border, the bomb balloon 9 times in 99.
#include <string>
#include <vector>

#include "playfield/spawning/SpawnManager.h"

class BorderController;

class BalloonSpawner : public SpawnManager {
public:
    std::vector<Ref<BorderController>> borders;
    std::string spawnName = "Balloon";
    std::string spawnBombName = "BoomBalloon";

    ::SpawnObject* SpawnObject() override;
    void ResetConfig() { ResetDefault(); }

    static void Reflect(TypeBuilder<BalloonSpawner>& t);
};
