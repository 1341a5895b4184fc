#pragma once
// The leaking balloon: a hit reports LEAK and attaches the leak effect to the knot; for
// durationSeconds of game time the balloon then rises and shrinks towards targetScale, after which it
// earns 100 experience, reports POP and goes back to its pool. Whenever the pool takes it back (also
// early, by anything else) the effect is stopped and the scale restored; an early return reports no POP.
#include <string>

#include "balloons/BalloonAction.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "playfield/pool/PoolByName.h"

class PoolObject;
class Rigidbody2D;
class Transform;

class BalloonLeak : public BalloonAction {
public:
    Vec3 defaultScale;
    Ref<Transform> balloonKnotPosition;
    float targetScale = 0.3f;
    float shrinkSpeed = 0.7f;
    std::string spawnParticleName = "LeakBalloon";
    Ref<Transform> transform;
    float durationSeconds = 3;
    Ref<PoolObject> poolObject;
    Ref<Transform> newParticle;

    void HitEvent(Object* obj, const EventArgs& args) override;
    // The leak, one step per frame; its first step runs inside the hit.
    Task StartUpdateAbility();
    // One frame of the leak: the upward push, the shrink, the effect following the knot.
    void UpdateAbility();
    void FinishAbility();
    // Stops and forgets the leak effect and restores the scale.
    void CleanUp();
    void OnDespawn(PoolObject* sender, const EventArgs& args);

    static void Reflect(TypeBuilder<BalloonLeak>& t);

    void OnCreate() override;

private:
    Transform& BalloonTransform() const { return transform ? *transform : GetTransform(); }

    Ref<Rigidbody2D> _rigidbody;
    PoolByName _effect;
    Subscription _despawnSubscription;
};
