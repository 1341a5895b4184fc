/*
 * Enters the playfield's pooling, camera, border and spawning types into the type table under
 * fixed text names. Objects with a life on a scene object go in as components, plain data as
 * records, and enums with a list of their member names. The names are string literals, so renaming
 * a class or enumerator does not change the name it is known by here.
 */
#include "playfield/PlayfieldTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/render/CameraEffect.h"
#include "playfield/AbstractSpawnerSystem.h"
#include "playfield/AreaController.h"
#include "playfield/BalloonSpawner.h"
#include "playfield/BorderController.h"
#include "playfield/BorderEdge.h"
#include "playfield/CameraBorders.h"
#include "playfield/CameraController.h"
#include "playfield/CameraShader.h"
#include "playfield/CloudController.h"
#include "playfield/CloudSpawner.h"
#include "playfield/PerlinShake.h"
#include "playfield/PoolManager.h"
#include "playfield/PoolObject.h"
#include "playfield/PrefabPool.h"
#include "playfield/RendererLayer.h"
#include "playfield/SpawnManager.h"
#include "playfield/SpawnObject.h"
#include "playfield/SpawnSystemBorderSelector.h"
#include "playfield/SpawnSystemCloud.h"
#include "playfield/SpawnerState.h"
#include "playfield/SpawnerSystemBalloon.h"

void RegisterPlayfieldTypes(TypeRegistry& types) {
    types.Component<PoolObject>("PoolObject");
    types.Record<PrefabPool>("PrefabPool");
    types.Component<PoolManager>("PoolManager");
    // CameraEffect is given as the base, so its header is included above even though it has no
    // entry of its own in this function.
    types.Component<CameraShader, CameraEffect>("CameraShader");
    types.Component<PerlinShake>("PerlinShake");
    types.Component<RendererLayer>("RendererLayer");

    // RegisterCameraTypes uses the same names for the borders record, the edge enum and the three
    // camera controllers, so a renamed type or a new edge belongs in both lists.
    types.Record<CameraBorders>("CameraBorders");
    types.Enum<BorderEdge>("BorderEdge", {{"TOP", BorderEdge::TOP},
                                          {"BOTTOM", BorderEdge::BOTTOM},
                                          {"LEFT", BorderEdge::LEFT},
                                          {"RIGHT", BorderEdge::RIGHT}});
    types.Component<CameraController>("CameraController");
    types.Component<BorderController>("BorderController");
    types.Component<AreaController>("AreaController");

    types.Enum<SpawnerState>("SpawnerState",
                             {{"READY", SpawnerState::READY}, {"RUNNING", SpawnerState::RUNNING}});
    types.Component<SpawnObject>("SpawnObject");
    types.Component<AbstractSpawnerSystem>("AbstractSpawnerSystem");
    // Both concrete systems name AbstractSpawnerSystem as their base, just as the two spawners
    // below name SpawnManager.
    types.Component<SpawnerSystemBalloon, AbstractSpawnerSystem>("SpawnerSystemBalloon");
    types.Component<SpawnSystemCloud, AbstractSpawnerSystem>("SpawnSystemCloud");
    types.Component<SpawnManager>("SpawnManager");
    types.Component<BalloonSpawner, SpawnManager>("BalloonSpawner");
    types.Component<CloudSpawner, SpawnManager>("CloudSpawner");
    types.Component<SpawnSystemBorderSelector>("SpawnSystemBorderSelector");
    types.Component<CloudController>("CloudController");
}
