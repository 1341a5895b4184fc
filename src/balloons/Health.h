#pragma once
// Hit points for pooled objects, full again on every spawn. Damage that takes them to 0 raises
// DeadEvent, grants _experience and returns the object to its pool; every accepted damage raises
// DamagedEvent last. While dead (0 points) damage is ignored until the next spawn.
#include <cstdint>

#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

class PoolObject;
template <class T>
class TypeBuilder;

class Health : public Component {
public:
    // Sender: this component.
    Event<Health*, const EventArgs&> DamagedEvent;
    Event<Health*, const EventArgs&> DeadEvent;

    float HealthPoints() const { return _healthPoints; }
    void SetHealthPoints(float value) { _healthPoints = value; }

    void Damage(float damageAmount);
    void Dead();
    void OnSpawn(PoolObject* sender, const EventArgs& args);

    static void Reflect(TypeBuilder<Health>& t);

    void OnCreate() override;

private:
    float _healthPoints = 100;
    float _startingHealthPoints = 100;
    std::int32_t _experience = 100;
    Ref<PoolObject> _poolObject;
    Subscription _spawnSubscription;
};
