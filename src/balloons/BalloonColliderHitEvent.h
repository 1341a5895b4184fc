#pragma once
// The hit relay on a balloon's collider object: a tap that finds the collider calls HitAction, which
// raises HitEvent for the balloon's action.
#include "platform/base/Event.h"
#include "platform/scene/Component.h"

class Collider2D;

class BalloonColliderHitEvent : public Component {
public:
    Event<Object*, const EventArgs&> HitEvent;

    // The balloon's action listens from its first spawn on, which may come late in play: the room
    // for it is made with the copy.
    void OnCreate() override { HitEvent.Reserve(1); }

    // The collider is not used; a relay with no subscriber ignores the hit.
    void HitAction(Collider2D* col) {
        (void)col;
        if (HitEvent.HasSubscribers()) HitEvent.Raise(this, EventArgs::Empty);
    }
};
