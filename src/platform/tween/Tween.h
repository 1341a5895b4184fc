#pragma once
// Animates a float from one value to another over a duration, calling `onUpdate(value, ratio)` once
// per frame after the frame's tasks (ratio 0 to 1 is the elapsed fraction of the duration; the last
// call gives exactly `to` and ratio 1). Defaults: linear, scaled game time. The tween belongs to its
// owner's scene object and ends silently when that object is destroyed. Any number of tweens run side
// by side; starting one never cancels another. Callbacks may start or cancel tweens: a tween started
// during the update is first advanced in the next frame.
//
//   int id = Tween::Value(GetSceneObject(), 0, 1, 0.3f, [this](float v, float) { ... })
//                .Unscaled()
//                .OnComplete([this] { ... });
//   Tween::Cancel(id);
#include <functional>

#include "platform/tween/TweenHandle.h"

class SceneObject;

class Tween {
public:
    // Returns a handle with a non-zero id; id 0 (and an error in the log) when no tween system runs.
    static TweenHandle Value(SceneObject& owner, float from, float to, float duration,
                             std::function<void(float value, float ratio)> onUpdate);
    // Ends the tween without further callbacks; false when the id is 0, unknown or already ended.
    static bool Cancel(int id);
    static bool IsTweening(int id);
};
