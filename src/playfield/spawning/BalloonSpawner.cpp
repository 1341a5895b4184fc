/*
 * Supplies SpawnManager's fill loop with balloons: picks a border, draws the plain or the bomb
 * name, takes a copy from the pool and sends it in with the border's start velocity.
 */
#include "playfield/spawning/BalloonSpawner.h"

#include "platform/base/Random.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/camera/BorderController.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/spawning/SpawnObject.h"

void BalloonSpawner::Reflect(TypeBuilder<BalloonSpawner>& t) {
    t.Field("borders", &BalloonSpawner::borders)
        .Field("spawnName", &BalloonSpawner::spawnName)
        .Field("spawnBombName", &BalloonSpawner::spawnBombName)
        .Method("ResetConfig", &BalloonSpawner::ResetConfig);
}

::SpawnObject* BalloonSpawner::SpawnObject() {
    BorderController* border = BorderController::PickRandom(borders);
    // Checked before the pool is asked, so no copy is taken out that could not be placed.
    if (!border) return nullptr;
    const Vec2 position = border->GetStartPosition();
    const Vec2 velocity = border->GetStartVelocity();
    // The upper bound is exclusive, so the draw runs from 1 to 99: 90 gives the plain balloon, 91
    // the bomb.
    const bool bomb = Random::Range(1, 100) >= 91;
    SceneObject* go = PoolManager::Spawn(bomb ? spawnBombName : spawnName);
    if (!go) return nullptr;
    go->GetTransform().SetPosition(Vec3(position, 0));
    if (auto* body = go->GetComponent<Rigidbody2D>()) body->SetVelocity(velocity);
    return go->GetComponent<::SpawnObject>();
}
