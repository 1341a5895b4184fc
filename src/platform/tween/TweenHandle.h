#pragma once
// What Tween::Value returns: the new tween's id and the options to set on it right after starting,
// before the next frame's update (`Tween::Value(...).Unscaled().OnComplete(fn)`). Converts to the id.
// A handle of a tween that did not start (id 0) or has already ended changes nothing.
#include <functional>

#include "platform/tween/TweenEase.h"

class TweenSystem;

class TweenHandle {
public:
    TweenHandle(TweenSystem* system, int id) : _system(system), _id(id) {}

    int Id() const { return _id; }
    operator int() const { return _id; }

    // Called once after the update that reaches the end value; not called when the tween is cancelled
    // or its owner is destroyed.
    TweenHandle& OnComplete(std::function<void()> onComplete);
    // Advances with real time instead of the scaled game time.
    TweenHandle& Unscaled();
    TweenHandle& EaseOutElastic();

private:
    TweenSystem* _system;
    int _id;
};
