/*
 * Animates a transform by running a tween from 0 to 1 and letting Apply turn that ratio into a
 * position, scale or angle. OnExecute records the start values and amount that Apply reads, so it
 * must set them before the tween starts. OnUpdate then only polls the tween's id.
 */
#include "platform/behaviour/TweenTransform.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

void TweenTransform::Reflect(TypeBuilder<TweenTransform>& t) {
    t.Field("target", &TweenTransform::target)
        .Field("mode", &TweenTransform::mode)
        .Field("amount", &TweenTransform::amount)
        .Field("seconds", &TweenTransform::seconds)
        .Field("ease", &TweenTransform::ease);
}

void TweenTransform::Apply(float value) {
    Transform* t = _transform.Get();
    if (!t) return;
    switch (mode) {
    case TweenMode::MOVE:
        // Computed from the recorded start, so steps do not add up: start 2, amount 4 and ratio
        // 0.5 give 4.
        t->SetLocalPosition(_start + _amount * value);
        break;
    case TweenMode::SCALE:
        t->SetLocalScale(_start + _amount * value);
        break;
    case TweenMode::ROTATE:
        t->SetLocalRotation(_startAngle + _amount.z * value);
        break;
    }
}

NodeStatus TweenTransform::OnExecute() {
    Transform* t = target.IsGiven() ? target.Get() : &AgentTransform();
    if (!t) return NodeStatus::FAILURE;
    _transform.Reset(t);
    _start = mode == TweenMode::SCALE ? t->GetLocalScale() : t->GetLocalPosition();
    _startAngle = t->GetLocalRotation();
    _amount = amount.Get();
    const float duration = seconds.Get();
    // No time to tween over, so the end value is set directly.
    if (duration <= 0) {
        Apply(1);
        return NodeStatus::SUCCESS;
    }
    TweenHandle handle = Tween::Value(Agent(), 0, 1, duration, [this](float value, float) { Apply(value); });
    if (Graph().unscaled) handle.Unscaled();
    if (ease == TweenEase::EASE_OUT_ELASTIC) handle.EaseOutElastic();
    _tween = handle.Id();
    return _tween ? NodeStatus::RUNNING : NodeStatus::FAILURE;
}

NodeStatus TweenTransform::OnUpdate() {
    return Tween::IsTweening(_tween) ? NodeStatus::RUNNING : NodeStatus::SUCCESS;
}

void TweenTransform::OnStop() {
    // The tween's callback holds this task's pointer, so it must not outlive the task; the
    // destructor calls OnStop for that reason.
    if (_tween) Tween::Cancel(_tween);
    _tween = 0;
}
