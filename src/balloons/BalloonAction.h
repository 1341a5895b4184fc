#pragma once
// Base of every balloon action (pop, explosion, rainbow, leak). While enabled it listens to its
// balloon's hit relay; a derived HitEvent ignores hits unless the status is IDLE, sets RUNNING while
// it works, sets IDLE again when done and returns the balloon to its pool (which disables the action:
// ENDED).
#include "balloons/ActionStatus.h"
#include "balloons/BalloonColliderHitEvent.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;

class BalloonAction : public Component {
public:
    // Handles one hit. `obj` is the relay for a tap, or null from an explosion or a rainbow; neither
    // the sender nor the arguments are read.
    virtual void HitEvent(Object* obj, const EventArgs& args) = 0;

    ActionStatus Status() const { return _status; }

    static void Reflect(TypeBuilder<BalloonAction>& t);

    void OnEnable() override;
    void OnDisable() override;

protected:
    Ref<BalloonColliderHitEvent> _balloonColliderHitEvent;
    ActionStatus _status = ActionStatus::IDLE;

private:
    Subscription _subscription;
};
