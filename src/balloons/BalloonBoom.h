#pragma once
// The explosive balloon: it raises the combo multiplier, shakes the camera and pops every balloon
// around it (a multiplier step before each neighbour's hit), then earns its own 100 experience and
// reports a BOOM POP last. Explosive neighbours blast their own neighbours before the next one of
// this balloon is hit: a chain runs depth first, as a work list rather than nested calls.
#include "balloons/BalloonPopAction.h"

class BalloonBoom : public BalloonPopAction {
public:
    // Runs the whole chain this explosion starts.
    void HitEvent(Object* obj, const EventArgs& args) override;

private:
    struct Blast;
    class Chain;

    // The explosion's start, before its neighbours are found: false unless the action is IDLE.
    bool Ignite();
    // Its end, once every neighbour has had its hit.
    void Finish();
};
