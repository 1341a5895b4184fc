#pragma once
// The explosive balloon: it raises the combo multiplier, shakes the camera and pops every balloon
// around it (a multiplier step before each neighbour's hit, explosive neighbours blasting their own
// neighbours inside the loop), then earns its own 100 experience and reports a BOOM POP last.
#include "balloons/BalloonPopAction.h"

class BalloonBoom : public BalloonPopAction {
public:
    void HitEvent(Object* obj, const EventArgs& args) override;
    // Hits the pop action of every other balloon within _blastRadius, in the query's order.
    void BlastBalloons();
};
