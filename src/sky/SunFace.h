#pragma once
// The sun's face: runs the sun's graph by day and stops it by night, checking the clock every
// waitTimeSecs of game time from its first frame; each time it switches the graph on by day it
// writes false into the blackboard's "yawned", and at set-up it writes the game manager into
// "gameManager". BalloonEvent and LookAt steer both eyes (the graph calls them): a LEAK makes them
// follow the leaking balloon, a POP makes them look once at where it popped.
#include <memory>

#include "core/BalloonEventAction.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "time/TimeOfDays.h"

class Blackboard;
class EyeMovement;
class GraphOwner;
class TimeCycle;
template <class T>
class TypeBuilder;

class SunFace : public Component {
public:
    Ref<EyeMovement> rightEyeMovement;
    Ref<EyeMovement> leftEyeMovement;
    Ref<Blackboard> blackboard;
    Ref<GraphOwner> behaviourTreeOwner;
    Ref<TimeCycle> timeCycle;
    float waitTimeSecs = 30;
    bool running = true;

    // The day/night check loop.
    Task SunFaceUpdate();
    // Null records are ignored.
    void BalloonEvent(std::shared_ptr<BalloonEventAction> action);
    // Both eyes stop following and look once at `pos`.
    void LookAt(Vec3 pos);

    static void Reflect(TypeBuilder<SunFace>& t);
    void OnStart() override;

private:
    void Switch(TimeOfDays period);
};
