/*
 * Enters the spawner state, the two spawner families and their helper components in the type
 * table. Each family's base is registered first, followed by the spawners that name it as their
 * base.
 */
#include "playfield/spawning/SpawningTypes.h"

#include "platform/loading/TypeRegistry.h"
#include "playfield/spawning/AbstractSpawnerSystem.h"
#include "playfield/spawning/BalloonSpawner.h"
#include "playfield/spawning/CloudController.h"
#include "playfield/spawning/CloudSpawner.h"
#include "playfield/spawning/SpawnManager.h"
#include "playfield/spawning/SpawnObject.h"
#include "playfield/spawning/SpawnSystemBorderSelector.h"
#include "playfield/spawning/SpawnSystemCloud.h"
#include "playfield/spawning/SpawnerState.h"
#include "playfield/spawning/SpawnerSystemBalloon.h"

void RegisterSpawningTypes(TypeRegistry& types) {
    types.Enum<SpawnerState>("SpawnerState",
                             {{"READY", SpawnerState::READY}, {"RUNNING", SpawnerState::RUNNING}});
    types.Component<SpawnObject>("SpawnObject");
    types.Component<AbstractSpawnerSystem>("AbstractSpawnerSystem");
    // This system and the cloud system have no Reflect of their own; their fields and methods are
    // those AbstractSpawnerSystem describes.
    types.Component<SpawnerSystemBalloon, AbstractSpawnerSystem>("SpawnerSystemBalloon");
    types.Component<SpawnSystemCloud, AbstractSpawnerSystem>("SpawnSystemCloud");
    types.Component<SpawnManager>("SpawnManager");
    // The two simple spawners describe only their own members; the amounts and pause times are
    // described by SpawnManager.
    types.Component<BalloonSpawner, SpawnManager>("BalloonSpawner");
    types.Component<CloudSpawner, SpawnManager>("CloudSpawner");
    types.Component<SpawnSystemBorderSelector>("SpawnSystemBorderSelector");
    types.Component<CloudController>("CloudController");
}
