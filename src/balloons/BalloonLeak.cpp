/*
 * Carries a leak from the hit to the balloon's return to its pool. The hit claims the action,
 * spawns the effect and starts a task that steps once a frame until its timer drops below zero;
 * the finish step then reports and despawns. Clean-up hangs on the pool's despawn event instead of
 * the finish step, so every return through the pool takes the same path.
 */
#include "balloons/BalloonLeak.h"

#include <algorithm>

#include "balloons/BalloonReport.h"
#include "balloons/PlayRandomAudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/pool/PoolObject.h"

void BalloonLeak::Reflect(TypeBuilder<BalloonLeak>& t) {
    t.Field("defaultScale", &BalloonLeak::defaultScale)
        .Field("balloonKnotPosition", &BalloonLeak::balloonKnotPosition)
        .Field("targetScale", &BalloonLeak::targetScale)
        .Field("shrinkSpeed", &BalloonLeak::shrinkSpeed)
        .Field("spawnParticleName", &BalloonLeak::spawnParticleName)
        .Field("transform", &BalloonLeak::transform)
        .Field("durationSeconds", &BalloonLeak::durationSeconds)
        .Field("poolObject", &BalloonLeak::poolObject)
        .Field("newParticle", &BalloonLeak::newParticle);
}

void BalloonLeak::OnCreate() {
    transform = &GetTransform();
    balloonKnotPosition = GetTransform().Find("BalloonKnot");
    // Must be read before a leak shrinks the balloon, as CleanUp restores this value.
    defaultScale = GetTransform().GetLocalScale();
    _rigidbody = GetComponent<Rigidbody2D>();
    _effect.Find(spawnParticleName);
    poolObject = GetComponent<PoolObject>();
    if (PoolObject* pool = poolObject.Get())
        _despawnSubscription = pool->Despawned.Listen(this, &BalloonLeak::OnDespawn);
}

void BalloonLeak::HitEvent(Object*, const EventArgs&) {
    if (_status != ActionStatus::IDLE) return;
    _status = ActionStatus::RUNNING;
    if (SceneObject* effect = _effect.Spawn()) {
        // Left unset when nothing was spawned; the later steps then skip the effect, and the
        // balloon still leaks.
        newParticle = &effect->GetTransform();
        effect->GetTransform().SetPosition(BalloonTransform().GetPosition());
        if (auto* particles = effect->GetComponentInChildren<ParticleSystem>()) particles->Play();
        if (auto* sound = effect->GetComponent<PlayRandomAudioClip>()) sound->PlaySound();
    }
    BalloonReport::LeakStarted(BalloonTransform());
    StartTask(StartUpdateAbility());
}

// With durationSeconds 3 and frames of 0.5 s, steps run at timer values 3, 2.5 and so on down to
// 0, seven in all, and the next frame finishes.
Task BalloonLeak::StartUpdateAbility() {
    float timer = durationSeconds;
    for (;;) {
        // The negated test also ends the leak when the timer is NaN, where a plain "timer < 0"
        // would loop for good.
        if (!(timer >= 0)) {
            FinishAbility();
            co_return;
        }
        // The push in UpdateAbility does not scale with time, so without this check it would go on
        // building up speed during a pause.
        if (Time::TimeScale() != 0) UpdateAbility();
        timer -= Time::DeltaTime();
        co_await NextFrame{};
    }
}

void BalloonLeak::UpdateAbility() {
    Transform& balloon = BalloonTransform();
    // The push is per frame, not per second.
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetVelocity(body->GetVelocity() + balloon.Up() * 0.2f);
    // The clamp stops a long frame from overshooting the target. With shrinkSpeed 0.7, a 0.1 s
    // frame gives 0.07, taking a scale of 1 to 0.951 for a target of 0.3.
    const float factor = std::clamp(Time::DeltaTime() * shrinkSpeed, 0.f, 1.f);
    balloon.SetLocalScale(
        Vec3::Lerp(balloon.GetLocalScale(), {targetScale, targetScale, targetScale}, factor));
    Transform* effect = newParticle.Get();
    Transform* knot = balloonKnotPosition.Get();
    if (effect && knot) {
        effect->SetPosition(knot->GetPosition());
        effect->SetRotation(knot->GetRotation());
    }
}

void BalloonLeak::FinishAbility() {
    BalloonReport::AddXP(BalloonReport::PopExperience);
    BalloonReport::Popped(BalloonType::DEFAULT, BalloonTransform());
    // Set before the despawn, since afterwards it would overwrite the ENDED that disabling sets.
    _status = ActionStatus::IDLE;
    PoolManager::Despawn(&GetSceneObject());
}

void BalloonLeak::CleanUp() {
    if (Transform* effect = newParticle.Get()) {
        SceneObject& root = effect->GetSceneObject();
        if (auto* particles = root.GetComponentInChildren<ParticleSystem>(true)) {
            particles->Clear();
            particles->Stop();
        }
        if (auto* sound = root.GetComponent<AudioSource>()) sound->Stop();
    }
    // The effect is pooled and may serve another balloon later; a kept reference would let this
    // one move or stop it.
    newParticle.Reset();
    BalloonTransform().SetLocalScale(defaultScale);
}

void BalloonLeak::OnDespawn(PoolObject*, const EventArgs&) {
    CleanUp();
}
