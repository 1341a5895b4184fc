#pragma once
// Shows one picture of `sprites`, drawn uniformly, every time the object leaves its pool: as the
// particle picture of the object's particle system or, without one, on its sprite renderer. With
// an empty list the picture is left as it is.
#include <memory>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

class PoolObject;
class Sprite;
template <class T>
class TypeBuilder;

class RandomSpriteOnSpawn : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> sprites;

    void OnSpawn(PoolObject* sender, const EventArgs& args);

    static void Reflect(TypeBuilder<RandomSpriteOnSpawn>& t);

    void OnCreate() override;

private:
    Ref<PoolObject> _poolObject;
    Subscription _spawnSubscription;
};
