#pragma once
// The hit relay on a balloon's collider object: a tap that finds the collider calls HitAction, which
// raises HitEvent for the balloon's action.
#include "platform/Component.h"
#include "platform/Event.h"

class Collider2D;

class BalloonColliderHitEvent : public Component {
public:
    Event<Object*, const EventArgs&> HitEvent;

    // The collider is not used; a relay with no subscriber ignores the hit.
    void HitAction(Collider2D* col) {
        (void)col;
        if (HitEvent.HasSubscribers()) HitEvent.Raise(this, EventArgs::Empty);
    }
};
