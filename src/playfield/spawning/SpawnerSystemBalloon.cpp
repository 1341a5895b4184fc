/*
 * Draws balloon names by weight, in two steps: first name or not, then which of the others.
 */
#include "playfield/spawning/SpawnerSystemBalloon.h"

#include "platform/base/Random.h"

std::string SpawnerSystemBalloon::GetRandomSpawnName() {
    if (spawnObjectNames.empty()) return {};
    const int r = Random::Range(1, 100);
    if (r <= 80 || spawnObjectNames.size() < 2) return spawnObjectNames[0];
    const int s = Random::Range(1, 100);
    // Draws run from 1 to 99, so each index gets 33. A 50 picks index 2, which a list of two names
    // turns into the first name.
    const std::size_t index = s <= 33 ? 1 : s <= 66 ? 2 : 3;
    return index < spawnObjectNames.size() ? spawnObjectNames[index] : spawnObjectNames[0];
}
