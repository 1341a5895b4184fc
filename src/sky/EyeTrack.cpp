/*
 * Reads its parameters afresh on every call, so OnExecute and OnUpdate can share LookAt and
 * changes to the parameters take effect at the next update.
 */
#include "sky/EyeTrack.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Transform.h"
#include "sky/EyeMovement.h"

void EyeTrack::Reflect(TypeBuilder<EyeTrack>& t) {
    t.Field("Pupil", &EyeTrack::Pupil)
        .Field("Target", &EyeTrack::Target)
        .Field("Eyeball", &EyeTrack::Eyeball)
        .Field("EyeballOffset", &EyeTrack::EyeballOffset)
        .Field("EyeRadius", &EyeTrack::EyeRadius)
        .Field("TrackTarget", &EyeTrack::TrackTarget);
}

NodeStatus EyeTrack::LookAt() {
    // The eyeball is stored in the parameter itself, so later updates find Target filled.
    if (!Target.Get()) Target.Set(Eyeball.Get());
    Transform* pupil = Pupil.Get();
    Transform* eyeball = Eyeball.Get();
    // Without a pupil or an eyeball nothing moves, yet the status below is returned as usual.
    if (pupil && eyeball) {
        const Vec3 centre = eyeball->GetPosition() + EyeballOffset.Get();
        const Transform* target = Target.Get();
        pupil->SetPosition(
            EyeMovement::PupilPosition(centre, EyeRadius.Get(), target ? target->GetPosition() : centre));
    }
    return TrackTarget ? NodeStatus::RUNNING : NodeStatus::SUCCESS;
}
