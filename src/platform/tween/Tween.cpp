/*
 * Forwards the static tween calls to the current TweenSystem; when there is none, Value logs an
 * error while Cancel and IsTweening return false.
 */
#include "platform/tween/Tween.h"

#include "platform/base/Log.h"
#include "platform/tween/TweenSystem.h"

TweenHandle Tween::Value(SceneObject& owner, float from, float to, float duration,
                         std::function<void(float value, float ratio)> onUpdate) {
    // Looked up on each call, because the current system can change or go away between calls.
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        Log::Error("Tween.Value: no tween system is running; the tween does not start.");
        return {nullptr, 0};
    }
    return {system, system->Start(owner, from, to, duration, std::move(onUpdate))};
}

bool Tween::Cancel(int id) {
    TweenSystem* system = TweenSystem::Current();
    return system && system->Cancel(id);
}

bool Tween::IsTweening(int id) {
    TweenSystem* system = TweenSystem::Current();
    return system && system->IsRunning(id);
}
