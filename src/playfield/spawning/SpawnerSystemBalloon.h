#pragma once
// The balloon spawner system: the first name of its list 80 times in 99, each of the second to
// fourth 19 times in 297. A list of two or three names gives the draws of a missing name to the first.
#include "data/SettingsTarget.h"
#include "playfield/spawning/AbstractSpawnerSystem.h"

class SpawnerSystemBalloon : public AbstractSpawnerSystem, public SettingsTarget {
public:
    std::string GetRandomSpawnName() override;
    void SetMaxBalloons(std::int32_t value) override { maxNumberOfItems = value; }
};
