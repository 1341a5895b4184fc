/*
 * Turns a collision between two balloons into either a pooled effect or a sound, chosen by how
 * fast they met. The effect's pool and the audio source are looked up once at creation.
 */
#include "balloons/BalloonBounce.h"

#include "platform/audio/AudioSource.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/Collision2D.h"

void BalloonBounce::Reflect(TypeBuilder<BalloonBounce>& t) {
    t.Field("bounce", &BalloonBounce::bounce).Field("audioSource", &BalloonBounce::audioSource);
}

void BalloonBounce::OnCreate() {
    audioSource = GetComponent<AudioSource>();
    _hitEffect.Find("FX_Hit_ARed_RandomText");
}

void BalloonBounce::OnCollisionEnter(const Collision2D& collision) {
    const SceneObject& other = collision.GetSceneObject();
    if (!other.CompareTag("Balloon")) return;
    // For ids 3 and 7, balloon 3 carries on and balloon 7 returns here.
    if (GetSceneObject().GetInstanceID() >= other.GetInstanceID()) return;
    const float speed = collision.relativeVelocity.Length();
    if (speed >= HitEffectSpeed) {
        if (SceneObject* effect = _hitEffect.Spawn()) {
            const Vec2 point =
                collision.contactCount > 0 ? collision.contacts[0] : GetTransform().GetPosition().XY();
            // With no contact reported, this balloon's own position is used; z is set to 0 either
            // way.
            effect->GetTransform().SetPosition({point.x, point.y, 0});
        }
    } else if (speed >= SoundSpeed) {
        if (AudioSource* source = audioSource.Get()) source->PlayOneShot(bounce);
    }
}
