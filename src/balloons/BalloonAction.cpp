#include "balloons/BalloonAction.h"

#include "platform/TypeRegistry.h"

void BalloonAction::Reflect(TypeBuilder<BalloonAction>& t) {
    t.Field("_balloonColliderHitEvent", &BalloonAction::_balloonColliderHitEvent)
        .Field("_status", &BalloonAction::_status);
}

void BalloonAction::OnEnable() {
    _status = ActionStatus::IDLE;
    if (BalloonColliderHitEvent* relay = _balloonColliderHitEvent.Get())
        _subscription =
            relay->HitEvent.Subscribe([this](Object* obj, const EventArgs& args) { HitEvent(obj, args); });
}

void BalloonAction::OnDisable() {
    if (BalloonColliderHitEvent* relay = _balloonColliderHitEvent.Get())
        relay->HitEvent.Unsubscribe(_subscription);
    _subscription = 0;
    _status = ActionStatus::ENDED;
}
