#include "balloons/BalloonAction.h"

#include "platform/TypeRegistry.h"

void BalloonAction::Reflect(TypeBuilder<BalloonAction>& t) {
    t.Field("_balloonColliderHitEvent", &BalloonAction::_balloonColliderHitEvent)
        .Field("_status", &BalloonAction::_status);
}

void BalloonAction::OnEnable() {
    _status = ActionStatus::IDLE;
    if (BalloonColliderHitEvent* relay = _balloonColliderHitEvent.Get())
        // A handler holding one pointer fits the handler's own storage, unlike a bound member
        // function: subscribing again on every spawn allocates nothing.
        _subscription = relay->HitEvent.Listen([this](Object* obj, const EventArgs& args) { HitEvent(obj, args); });
}

void BalloonAction::OnDisable() {
    _subscription.Reset();
    _status = ActionStatus::ENDED;
}
