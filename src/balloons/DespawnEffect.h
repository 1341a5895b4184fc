#pragma once
// On a pooled effect object: returns despawnObject (by default its own object) to the pool once the
// particle system on this object, counting its children, has died. Checked every 0.5 seconds of game
// time from the enable on.
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;

class DespawnEffect : public Component {
public:
    Ref<SceneObject> despawnObject;

    Task CheckIfAlive();

    static void Reflect(TypeBuilder<DespawnEffect>& t);

    void OnEnable() override;
};
