#pragma once
// Gives the object's sprite a random opaque colour every time the object leaves its pool.
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

class PoolObject;
template <class T>
class TypeBuilder;

class RandomColourOnSpawn : public Component {
public:
    void OnSpawn(PoolObject* sender, const EventArgs& args);

    void OnCreate() override;

private:
    Ref<PoolObject> _poolObject;
    Subscription _spawnSubscription;
};
