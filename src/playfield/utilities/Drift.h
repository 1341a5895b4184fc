#pragma once
// Moves its object along a steady line with a gentle side-to-side sway, for scenery that should
// look alive without physics (the splash's balloons and clouds): after t seconds of game time the
// object is at start + velocity * t + sway * sin(2 pi (t / swayPeriod + swayPhase)), where start
// is where it stood before its first frame, less the sway it had then.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;

class Drift : public Component {
public:
    Vec2 velocity;        // world units per second
    Vec2 sway;            // largest offset from the steady line, world units
    float swayPeriod = 4; // seconds of one sway there and back
    float swayPhase = 0;  // where in its sway the object starts, 0 to 1

    static void Reflect(TypeBuilder<Drift>& t);
    void OnStart() override;
    void OnUpdate() override;

private:
    Vec2 SwayAt(float seconds) const;

    Vec3 _start;
    float _elapsed = 0;
};
