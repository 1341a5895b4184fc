/*
 * Tracks hit points from spawn to death: the pool's Spawned event refills them, Damage lowers
 * them, and Dead pays out and despawns.
 */
#include "balloons/Health.h"

#include "balloons/BalloonReport.h"
#include "platform/loading/TypeRegistry.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/pool/PoolObject.h"

void Health::Reflect(TypeBuilder<Health>& t) {
    t.Field("_healthPoints", &Health::_healthPoints)
        .Field("_startingHealthPoints", &Health::_startingHealthPoints)
        .Field("_experience", &Health::_experience)
        .Field("_poolObject", &Health::_poolObject)
        .Method("Dead", &Health::Dead);
}

void Health::OnCreate() {
    _poolObject = GetComponent<PoolObject>();
    if (PoolObject* pool = _poolObject.Get())
        _spawnSubscription = pool->Spawned.Listen(this, &Health::OnSpawn);
}

void Health::OnSpawn(PoolObject*, const EventArgs&) {
    _healthPoints = _startingHealthPoints;
}

void Health::Damage(float damageAmount) {
    // Stops further hits on a dead object from granting its experience again.
    if (_healthPoints <= 0) return;
    _healthPoints -= damageAmount;
    if (_healthPoints <= 0) {
        _healthPoints = 0;
        // Listeners hear of the death before Dead despawns the object. Calling Dead directly skips
        // both this event and the change of points.
        if (DeadEvent.HasSubscribers()) DeadEvent.Raise(this, EventArgs::Empty);
        Dead();
    }
    // After a fatal hit, this runs when the object has already been despawned.
    if (DamagedEvent.HasSubscribers()) DamagedEvent.Raise(this, EventArgs::Empty);
}

void Health::Dead() {
    BalloonReport::AddXP(_experience);
    PoolManager::Despawn(&GetSceneObject());
}
