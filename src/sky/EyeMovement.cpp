/*
 * Moves a pupil towards a point, either each frame from Target or once through LookAt.
 * PupilPosition holds the geometry as a static function, so EyeTrack uses the same placement.
 */
#include "sky/EyeMovement.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Transform.h"

void EyeMovement::Reflect(TypeBuilder<EyeMovement>& t) {
    t.Field("Pupil", &EyeMovement::Pupil)
        .Field("Target", &EyeMovement::Target)
        .Field("Eyeball", &EyeMovement::Eyeball)
        .Field("EyeballOffset", &EyeMovement::EyeballOffset)
        .Field("EyeRadius", &EyeMovement::EyeRadius);
}

void EyeMovement::OnUpdate() {
    if (Target && Pupil && Eyeball) LookAt(Target->GetPosition());
}

void EyeMovement::LookAt(Vec3 target) {
    if (!Pupil || !Eyeball) return;
    Pupil->SetPosition(PupilPosition(Eyeball->GetPosition() + EyeballOffset, EyeRadius, target));
}

Vec3 EyeMovement::PupilPosition(Vec3 centre, float radius, Vec3 target) {
    Vec3 d = target - centre;
    const float length = d.Length();
    // Shortens only offsets beyond the radius. With centre (0, 0, 0), radius 1 and target (3, 4,
    // 0) the length is 5, the offset becomes (0.6, 0.8) and the pupil lands at (0.3, 0.8).
    if (length > radius) d = d * (radius / length);
    // Depth stays the centre's.
    return centre + Vec3(d.x * 0.5f, d.y, 0);
}
