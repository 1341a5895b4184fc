/*
 * Advances float tweens once per late update. Start puts a tween in _started; the next
 * OnLateUpdate moves it to _running, where Advance turns the elapsed time into a value for its
 * callbacks. Cancelling and finishing only set `ended`, and OnLateUpdate drops such entries.
 * Lookups by id rely on both arrays staying sorted.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <tweeny/easing.h>

#include "platform/base/Time.h"

namespace {
TweenSystem* current = nullptr;
// Shared by all systems and raised before use, so the first id is 1 and 0 stays free to mean no
// tween.
int lastId = 0;

float Ease(TweenEase ease, float ratio, float from, float to) {
    // The elastic curve is tweeny's ease-out (period 0.3, no amplitude boost).
    if (ease == TweenEase::EASE_OUT_ELASTIC) return tweeny::easing::elasticOut.run(ratio, from, to);
    return from + (to - from) * ratio;
}

template <class Tweens>
auto FindIn(Tweens& tweens, int id) -> decltype(tweens.data()) {
    // Binary search for the first id not below the wanted one: among 3, 5, 8 a search for 6 stops
    // at 8 and gives null.
    auto it = std::lower_bound(tweens.begin(), tweens.end(), id,
                               [](const auto& tween, int wanted) { return tween.id < wanted; });
    return it != tweens.end() && it->id == id && !it->ended ? &*it : nullptr;
}
} // namespace

TweenSystem::TweenSystem() {
    current = this;
}

TweenSystem::~TweenSystem() {
    // A newer system may have taken over; its pointer then stays.
    if (current == this) current = nullptr;
}

TweenSystem* TweenSystem::Current() {
    return current;
}

int TweenSystem::Start(SceneObject& owner, float from, float to, float duration,
                       std::function<void(float value, float ratio)> onUpdate) {
    Running& tween = _started.emplace_back();
    tween.id = ++lastId;
    tween.owner.Reset(&owner);
    tween.from = from;
    tween.to = to;
    tween.duration = duration;
    // Both clocks are recorded because Unscaled is chosen only after the start.
    tween.startTime = Time::GameTimeAsDouble();
    tween.startRealTime = Time::RealtimeAsDouble();
    tween.onUpdate = std::move(onUpdate);
    return tween.id;
}

TweenSystem::Running* TweenSystem::Find(int id) {
    if (Running* t = FindIn(_running, id)) return t;
    return FindIn(_started, id);
}

const TweenSystem::Running* TweenSystem::Find(int id) const {
    if (const Running* t = FindIn(_running, id)) return t;
    return FindIn(_started, id);
}

bool TweenSystem::Cancel(int id) {
    Running* tween = Find(id);
    if (!tween) return false;
    tween->ended = true;
    return true;
}

bool TweenSystem::IsRunning(int id) const {
    return Find(id) != nullptr;
}

void TweenSystem::SetOnComplete(int id, std::function<void()> onComplete) {
    if (Running* tween = Find(id)) tween->onComplete = std::move(onComplete);
}

void TweenSystem::SetUnscaled(int id) {
    if (Running* tween = Find(id)) tween->unscaled = true;
}

void TweenSystem::SetEase(int id, TweenEase ease) {
    if (Running* tween = Find(id)) tween->ease = ease;
}

void TweenSystem::OnLateUpdate() {
    // Ids here are above those already in _running, so appending keeps it sorted. Tweens cancelled
    // before their first update are dropped.
    for (Running& tween : _started)
        if (!tween.ended) _running.push_back(std::move(tween));
    _started.clear();

    const double now = Time::GameTimeAsDouble();
    const double realNow = Time::RealtimeAsDouble();
    // Callbacks may start tweens (into _started) or cancel them (a flag), but never resize _running,
    // so the reference to the tween being advanced stays valid.
    for (std::size_t i = 0; i < _running.size(); ++i)
        if (!_running[i].ended) Advance(_running[i], now, realNow);
    std::erase_if(_running, [](const Running& tween) { return tween.ended; });
}

void TweenSystem::Advance(Running& tween, double now, double realNow) {
    if (!tween.owner) {
        tween.ended = true;
        return;
    }
    const double elapsed = tween.unscaled ? realNow - tween.startRealTime : now - tween.startTime;
    // With a duration of 0.5 and 0.2 elapsed the ratio is 0.4, so a linear tween from 10 to 20
    // gives 14. A duration of 0 or less finishes at once.
    const float ratio = tween.duration > 0 ? float(std::clamp(elapsed / tween.duration, 0.0, 1.0)) : 1.f;
    const bool finished = ratio >= 1.f;
    const float value = finished ? tween.to : Ease(tween.ease, ratio, tween.from, tween.to);
    if (tween.onUpdate) tween.onUpdate(value, ratio);
    if (!finished || tween.ended) return; // a callback may have cancelled it
    // Set before the callback, so that inside it IsRunning and Cancel already give false for this
    // id.
    tween.ended = true;
    if (tween.onComplete) tween.onComplete();
}

void TweenSystem::OnShutdown() {
    _running.clear();
    _started.clear();
}
