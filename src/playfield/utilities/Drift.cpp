/*
 * Computes the position afresh each frame from the start point and the elapsed time, so anything
 * else that moves the object is overwritten at the next update.
 */
#include "playfield/utilities/Drift.h"

#include <cmath>
#include <numbers>

#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Transform.h"

void Drift::Reflect(TypeBuilder<Drift>& t) {
    t.Field("velocity", &Drift::velocity)
        .Field("sway", &Drift::sway)
        .Field("swayPeriod", &Drift::swayPeriod, {0.01, 3600})
        .Field("swayPhase", &Drift::swayPhase, {0, 1});
}

void Drift::OnStart() {
    // Without taking off the initial sway the object would jump on its first update: at swayPhase
    // 0.25 the sine already starts at 1.
    _start = GetTransform().GetPosition() - Vec3(SwayAt(0), 0);
}

void Drift::OnUpdate() {
    _elapsed += Time::DeltaTime();
    const Vec2 moved = velocity * _elapsed + SwayAt(_elapsed);
    GetTransform().SetPosition(_start + Vec3(moved, 0));
}

Vec2 Drift::SwayAt(float seconds) const {
    return sway * std::sin(2 * std::numbers::pi_v<float> * (seconds / swayPeriod + swayPhase));
}
