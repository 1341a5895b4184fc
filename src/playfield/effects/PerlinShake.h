#pragma once
// Shakes the camera for `duration` seconds of game time with smooth noise, full strength for the
// first half and fading out over the second. A new shake cuts short the one in progress, which
// then does not put the camera back: the new one returns to where the camera was when it began.
#include "platform/base/Math.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Component.h"

class PerlinShake : public Component {
public:
    float duration = 0.5f;
    float speed = 1.0f;
    float magnitude = 0.1f;
    bool localSpace = false;
    bool test = false;

    static void Reflect(TypeBuilder<PerlinShake>& t);

    void PlayShake();
    Task Shake();
    Vec3 GetPosition() const;
    void SetPosition(Vec3 position);

    void OnUpdate() override;
};
