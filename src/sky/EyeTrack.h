#pragma once
// Graph action that places a pupil the way EyeMovement does, from its parameters: towards Target,
// or, when Target is empty, at the eye's centre (the eyeball is written into Target). With
// TrackTarget it keeps running and follows the target on every update; without, it succeeds after
// one placement.
#include "platform/base/Math.h"
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

class Transform;
template <class T>
class TypeBuilder;

class EyeTrack final : public ActionTask {
public:
    Param<Transform*> Pupil;
    Param<Transform*> Target;
    Param<Transform*> Eyeball;
    Param<Vec3> EyeballOffset;
    Param<float> EyeRadius{1.f};
    bool TrackTarget = false;

    NodeStatus LookAt();
    NodeStatus OnExecute() override { return LookAt(); }
    NodeStatus OnUpdate() override { return LookAt(); }

    static void Reflect(TypeBuilder<EyeTrack>& t);
};
