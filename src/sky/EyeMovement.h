#pragma once
// One of the sun's eyes: places its pupil inside the eye, towards a point. The pupil stays within
// EyeRadius of the eye's centre (the eyeball's position plus EyeballOffset) and moves half as far
// sideways as up and down. While Target is set the eye follows it every frame.
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

class Transform;
template <class T>
class TypeBuilder;

class EyeMovement : public Component {
public:
    Ref<Transform> Pupil;
    Ref<Transform> Target;
    Ref<Transform> Eyeball;
    Vec3 EyeballOffset;
    float EyeRadius = 1;

    void LookAt(Vec3 target);
    // Where a pupil goes for an eye of that centre and reach looking at `target`.
    static Vec3 PupilPosition(Vec3 centre, float radius, Vec3 target);

    static void Reflect(TypeBuilder<EyeMovement>& t);
    void OnUpdate() override;
};
