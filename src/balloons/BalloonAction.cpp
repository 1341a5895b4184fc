/*
 * Ties the hit subscription and the status to the time the action is enabled.
 */
#include "balloons/BalloonAction.h"

#include "platform/loading/TypeRegistry.h"

void BalloonAction::Reflect(TypeBuilder<BalloonAction>& t) {
    t.Field("_balloonColliderHitEvent", &BalloonAction::_balloonColliderHitEvent)
        .Field("_status", &BalloonAction::_status);
}

void BalloonAction::OnEnable() {
    _status = ActionStatus::IDLE;
    // Without a relay the action is still IDLE, and only direct HitEvent calls reach it.
    if (BalloonColliderHitEvent* relay = _balloonColliderHitEvent.Get())
        _subscription = relay->HitEvent.Listen(this, &BalloonAction::HitEvent);
}

void BalloonAction::OnDisable() {
    _subscription.Reset();
    _status = ActionStatus::ENDED;
}
