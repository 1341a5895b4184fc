#pragma once
// The plain pop: the balloon bursts with its effect, pushes the balloons around it away (a neighbour
// twice as far is pushed twice as hard), earns 100 experience, reports a DEFAULT POP and goes back to
// its pool. Explosions and rainbows derive from it; callers holding a BalloonPopAction reach the most
// derived HitEvent.
#include <cstdint>
#include <string>
#include <vector>

#include "balloons/BalloonAction.h"
#include "platform/base/Object.h"
#include "playfield/pool/PoolByName.h"

class Collider2D;
class Transform;

class BalloonPopAction : public BalloonAction {
public:
    void HitEvent(Object* obj, const EventArgs& args) override;
    // Adds offset times _blastStrength to the velocity of every other balloon within _blastRadius.
    void BlastBalloons();

    static void Reflect(TypeBuilder<BalloonPopAction>& t);

    // Takes the own transform and finds the effect's pool; derived actions that override it call
    // this one.
    void OnCreate() override;

protected:
    // Spawns `_spawnParticleName` at the balloon and plays the particles and sound on its root.
    void PlayPopEffect();
    // Replaces `found` with the colliders on the balloon's own layer within _blastRadius, other than
    // the balloon's own, in ascending instance id.
    void FindNeighbours(std::vector<Collider2D*>& found) const;
    // _transform, taken on creation.
    Transform& BalloonTransform() const { return _transform ? *_transform : GetTransform(); }

    std::int32_t _blastRadius = 5;
    Ref<Transform> _transform;
    std::string _spawnParticleName = "PopBalloon";
    float _blastStrength = 0.5f;
    float _damage = 100;

private:
    PoolByName _effect;
};
