/*
 * Hooks the sprite choice to the Spawned event of the PoolObject on the same object; the choices
 * come from the reflected `sprites` list.
 */
#include "balloons/RandomSpriteOnSpawn.h"

#include "platform/base/Random.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/pool/PoolObject.h"

void RandomSpriteOnSpawn::Reflect(TypeBuilder<RandomSpriteOnSpawn>& t) {
    t.Field("sprites", &RandomSpriteOnSpawn::sprites);
}

void RandomSpriteOnSpawn::OnCreate() {
    _poolObject = GetComponent<PoolObject>();
    if (PoolObject* pool = _poolObject.Get())
        _spawnSubscription = pool->Spawned.Listen(this, &RandomSpriteOnSpawn::OnSpawn);
}

void RandomSpriteOnSpawn::OnSpawn(PoolObject*, const EventArgs&) {
    // Has to come before the draw, since an empty list has no valid index.
    if (sprites.empty()) return;
    // With three sprites this asks for Range(0, 3) and needs an index from 0 to 2, so it relies on
    // the integer Range leaving out its upper bound.
    const std::shared_ptr<Sprite>& picture = sprites[std::size_t(Random::Range(0, int(sprites.size())))];
    if (auto* particles = GetComponent<ParticleSystem>())
        particles->sprite = picture;
    else if (auto* renderer = GetComponent<SpriteRenderer>())
        renderer->sprite = picture;
}
