/*
 * Carries out a plain pop in one synchronous pass. HitEvent spawns the effect, pushes the
 * neighbours and reports to the game core before it despawns the balloon, because the effect, the
 * push and the pop record all read the balloon's position. OnCreate has to come first, since it
 * looks up the pool that PlayPopEffect spawns from.
 */
#include "balloons/BalloonPopAction.h"

#include "balloons/BalloonReport.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/LayerMask.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "playfield/pool/PoolManager.h"

void BalloonPopAction::Reflect(TypeBuilder<BalloonPopAction>& t) {
    t.Field("_blastRadius", &BalloonPopAction::_blastRadius)
        .Field("_transform", &BalloonPopAction::_transform)
        .Field("_spawnParticleName", &BalloonPopAction::_spawnParticleName)
        .Field("_blastStrength", &BalloonPopAction::_blastStrength)
        .Field("_damage", &BalloonPopAction::_damage);
}

void BalloonPopAction::OnCreate() {
    _transform = &GetTransform();
    _effect.Find(_spawnParticleName);
}

void BalloonPopAction::HitEvent(Object*, const EventArgs&) {
    // A hit that comes back to this balloon while its pop is running is dropped, so one pop can't
    // earn or report twice.
    if (_status != ActionStatus::IDLE) return;
    _status = ActionStatus::RUNNING;
    PlayPopEffect();
    BlastBalloons();
    // Experience goes in before the pop record, so it is multiplied by the combo as it stood
    // before the listeners hear of this pop.
    BalloonReport::AddXP(BalloonReport::PopExperience);
    BalloonReport::Popped(BalloonType::DEFAULT, BalloonTransform());
    // Reset before the despawn: a pooled balloon still marked RUNNING would ignore hits in its
    // next use.
    _status = ActionStatus::IDLE;
    PoolManager::Despawn(&GetSceneObject());
}

void BalloonPopAction::BlastBalloons() {
    // Kept for the next pop: pushing pops nothing, so no other blast uses it meanwhile.
    static std::vector<Collider2D*> neighbours;
    FindNeighbours(neighbours);
    const Vec2 centre = BalloonTransform().GetPosition().XY();
    for (Collider2D* neighbour : neighbours) {
        auto* body = neighbour->GetSceneObject().GetComponent<Rigidbody2D>();
        if (!body) continue;
        const Vec2 offset = neighbour->GetTransform().GetPosition().XY() - centre;
        // With a strength of 0.5, a neighbour 2 units to the right gains 1 unit per second to the
        // right, on top of its present velocity.
        body->SetVelocity(body->GetVelocity() + offset * _blastStrength);
    }
}

void BalloonPopAction::PlayPopEffect() {
    SceneObject* effect = _effect.Spawn();
    // Without an effect object the pop goes on silently; the push and the reports don't depend on
    // it.
    if (!effect) return;
    effect->GetTransform().SetPosition(BalloonTransform().GetPosition());
    if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
    if (auto* sound = effect->GetComponent<AudioSource>()) sound->Play();
}

void BalloonPopAction::FindNeighbours(std::vector<Collider2D*>& found) const {
    const SceneObject& balloon = GetSceneObject();
    Physics2D::OverlapCircleAll(BalloonTransform().GetPosition().XY(), float(_blastRadius),
                                LayerMask::Of(balloon.GetLayer()), found);
    // The circle query also returns the balloon itself. Comparing objects rather than colliders
    // removes it even if it has several colliders.
    std::erase_if(found, [&balloon](const Collider2D* c) { return &c->GetSceneObject() == &balloon; });
}
