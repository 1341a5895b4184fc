#pragma once
// Action: moves, scales or rotates a transform (the one bound to `target`, or else the agent's) by
// `amount` over `seconds`, with an ease, on the graph's time. MOVE adds to the local position, SCALE
// to the local scale, ROTATE adds amount.z degrees to the local rotation. Runs until the tween ends; a
// stop leaves the transform where the tween had brought it.
#include "platform/base/Math.h"
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"
#include "platform/tween/TweenEase.h"

template <class T>
class TypeBuilder;

enum class TweenMode { MOVE, SCALE, ROTATE };

class TweenTransform final : public ActionTask {
public:
    Param<Transform*> target;
    TweenMode mode = TweenMode::MOVE;
    Param<Vec3> amount;
    Param<float> seconds{1.f};
    TweenEase ease = TweenEase::LINEAR;

    ~TweenTransform() override { OnStop(); }

    NodeStatus OnExecute() override;
    NodeStatus OnUpdate() override;
    void OnStop() override;
    static void Reflect(TypeBuilder<TweenTransform>& t);

private:
    void Apply(float ratio);
    Ref<Transform> _transform;
    Vec3 _start;
    float _startAngle = 0;
    Vec3 _amount;
    int _tween = 0;
};
