/*
 * Passes each option on to the system by tween id and returns the same handle for chaining; a
 * handle without a system skips the call.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenSystem.h"

TweenHandle& TweenHandle::OnComplete(std::function<void()> onComplete) {
    if (_system) _system->SetOnComplete(_id, std::move(onComplete));
    return *this;
}

TweenHandle& TweenHandle::Unscaled() {
    if (_system) _system->SetUnscaled(_id);
    return *this;
}

TweenHandle& TweenHandle::EaseOutElastic() {
    if (_system) _system->SetEase(_id, TweenEase::EASE_OUT_ELASTIC);
    return *this;
}
