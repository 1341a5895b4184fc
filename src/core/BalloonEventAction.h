#pragma once
// The record of one balloon event, created fresh for each event and shared (by shared_ptr) with every
// listener, which may keep it. T refers to the balloon's transform without owning it.
#include "core/BalloonEvent.h"
#include "core/BalloonType.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Transform.h"

class BalloonEventAction {
public:
    BalloonType Type() const { return _type; }
    void SetType(BalloonType value) { _type = value; }
    BalloonEvent EventAction() const { return _eventAction; }
    void SetEventAction(BalloonEvent value) { _eventAction = value; }
    // World position of the balloon when the event was raised.
    Vec3 Position() const { return _position; }
    void SetPosition(Vec3 value) { _position = value; }
    // Empty once the balloon's object is destroyed.
    Transform* T() const { return _t.Get(); }
    void SetT(Transform* value) { _t.Reset(value); }

private:
    BalloonType _type = BalloonType::DEFAULT;
    BalloonEvent _eventAction = BalloonEvent::POP;
    Vec3 _position;
    Ref<Transform> _t;
};
