/*
 * Subscribes once, on creation, to the Spawned event of the PoolObject beside it, and each event
 * then draws a fresh colour. Without a PoolObject nothing is subscribed.
 */
#include "balloons/RandomColourOnSpawn.h"

#include "platform/base/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/pool/PoolObject.h"

void RandomColourOnSpawn::OnCreate() {
    _poolObject = GetComponent<PoolObject>();
    if (PoolObject* pool = _poolObject.Get())
        _spawnSubscription = pool->Spawned.Listen(this, &RandomColourOnSpawn::OnSpawn);
}

void RandomColourOnSpawn::OnSpawn(PoolObject*, const EventArgs&) {
    auto* sprite = GetComponent<SpriteRenderer>();
    if (!sprite) return;
    const float r = Random::Range(0.f, 1.f);
    const float g = Random::Range(0.f, 1.f);
    const float b = Random::Range(0.f, 1.f);
    // Red, green and blue are drawn independently; alpha stays at 1.
    sprite->color = {r, g, b, 1};
}
