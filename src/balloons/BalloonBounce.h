#pragma once
// A balloon's reaction to bumping into another balloon, handled once per pair (by the one with the
// smaller instance id): from relative speed 10 up the hit effect "FX_Hit_ARed_RandomText" appears at
// the contact point, from 5 up the bounce sound plays, below 5 nothing happens.
#include <memory>

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "playfield/pool/PoolByName.h"

class AudioClip;
class AudioSource;
template <class T>
class TypeBuilder;

class BalloonBounce : public Component {
public:
    static constexpr float HitEffectSpeed = 10;
    static constexpr float SoundSpeed = 5;

    std::shared_ptr<AudioClip> bounce;
    Ref<AudioSource> audioSource;

    static void Reflect(TypeBuilder<BalloonBounce>& t);

    void OnCreate() override;
    void OnCollisionEnter(const Collision2D& collision) override;

private:
    PoolByName _hitEffect;
};
