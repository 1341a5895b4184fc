#pragma once
// The trigger on a rainbow's tip: every collider it meets raises the combo multiplier one step, and
// a balloon with a pop action (plain, explosive or rainbow) it meets is hit. Which colliders it meets
// is decided by the physics layers of the tip and the balloons.
#include "platform/scene/Component.h"

class RainbowTipOnHit : public Component {
public:
    void OnTriggerEnter(Collider2D& other) override;
};
