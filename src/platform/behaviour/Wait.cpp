/*
 * Fixes a duration on entry, then adds up frame time in each update until the duration is reached.
 */
#include "platform/behaviour/Wait.h"

#include "platform/base/Random.h"
#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"

void Wait::Reflect(TypeBuilder<Wait>& t) {
    t.Field("seconds", &Wait::seconds)
        .Field("maxSeconds", &Wait::maxSeconds)
        .Field("unscaled", &Wait::unscaled);
}

NodeStatus Wait::OnExecute() {
    const float low = seconds.Get(), high = maxSeconds.Get();
    _duration = high > low ? Random::Range(low, high) : low;
    _elapsed = 0;
    return _duration <= 0 ? NodeStatus::SUCCESS : NodeStatus::RUNNING;
}

NodeStatus Wait::OnUpdate() {
    _elapsed += unscaled ? Time::UnscaledDeltaTime() : DeltaTime();
    // The small margin lets a sum that rounding left just short finish now, not one frame later.
    return _elapsed + 1e-6f >= _duration ? NodeStatus::SUCCESS : NodeStatus::RUNNING;
}
