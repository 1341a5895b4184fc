/*
 * Polls a particle system from a task started on each enable and despawns the chosen object when
 * the particles have died.
 */
#include "balloons/DespawnEffect.h"

#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "playfield/pool/PoolManager.h"

void DespawnEffect::Reflect(TypeBuilder<DespawnEffect>& t) {
    t.Field("despawnObject", &DespawnEffect::despawnObject);
}

void DespawnEffect::OnEnable() {
    if (!despawnObject) despawnObject = &GetSceneObject();
    StartTask(CheckIfAlive());
}

Task DespawnEffect::CheckIfAlive() {
    for (;;) {
        // Waiting comes before the first check, which gives the particles time to start. An effect
        // that lives 1.2 seconds is returned at the check at 1.5.
        co_await WaitSeconds(0.5f);
        const ParticleSystem* particles = GetComponent<ParticleSystem>();
        if (!particles)
            Log::Warning("DespawnEffect on " + GetSceneObject().GetName() +
                         ": no particle system to wait for.");
        // A missing particle system counts as finished, so the object still returns to its pool.
        if (!particles || !particles->IsAlive(true)) {
            PoolManager::Despawn(despawnObject.Get());
            co_return;
        }
    }
}
