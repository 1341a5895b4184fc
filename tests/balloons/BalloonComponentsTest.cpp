/*
 * Tests of the components on a balloon or target, each driven on pooled copies spawned into the
 * shared test scene. Most tests call a component's method directly, with a hand-made collision or
 * a fixed random draw, so they can sit exactly on a threshold; one lets physics bring two balloons
 * together. The results are read back from events, pool counts, the last clip played and the
 * experience total. Several tests depend on the pool handing out again the copy it took back last.
 */
#include <cstdint>

#include "BalloonSceneFixture.h"
#include "balloons/BalloonBounce.h"
#include "balloons/ExperienceObject.h"
#include "balloons/Health.h"
#include "balloons/PlayRandomAudioClip.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {
class BalloonComponentsTest : public BalloonSceneTest {};

// Makes Random::Range(0, 100) return `draw`.
class FixedDraw final : public RandomSource {
public:
    // The draw is widened to 64 bits before the shift, and the 1 makes up for the division
    // rounding down. For 91 the quotient 3908420239.36 is cut to 3908420239, just under 91
    // hundredths of the 32-bit range, where a scaled draw would come out as 90; 3908420240 lies
    // just above it.
    explicit FixedDraw(int draw) : _value(std::uint32_t((std::uint64_t(draw) << 32) / 100 + 1)) {}
    std::uint32_t NextU32() override { return _value; }

private:
    std::uint32_t _value;
};

// The listeners write down what they see at the moment they are called, so the one list proves
// both the order of the events and the state at each. Death is told while the target is still out;
// by the closing damaged event the experience is in and the target is back in its pool.
TEST_F(BalloonComponentsTest, LethalDamageRaisesDeadGrantsExperienceDespawnsThenRaisesDamaged) {
    SceneObject* target = SpawnAt("TestTarget", {0, 0});
    auto* health = target->GetComponent<Health>();
    Leveling().SetMultiplier(2);
    std::vector<std::string> order;
    health->DeadEvent.Subscribe([&](Health* sender, const EventArgs&) {
        EXPECT_EQ(sender, health);
        order.push_back(IsOut(target) ? "dead while out" : "dead after despawn");
    });
    health->DamagedEvent.Subscribe([&](Health*, const EventArgs&) {
        order.push_back("damaged, xp " + std::to_string(int(Leveling().CurrentXP())) +
                        (IsOut(target) ? ", out" : ", back"));
    });

    health->Damage(30);
    EXPECT_FLOAT_EQ(health->HealthPoints(), 70);
    health->Damage(100);
    EXPECT_FLOAT_EQ(health->HealthPoints(), 0);
    // Damage to a target already dead must raise nothing: a fourth entry in the list would fail
    // the comparison below.
    health->Damage(10);
    EXPECT_EQ(order,
              (std::vector<std::string>{"damaged, xp 0, out", "dead while out", "damaged, xp 200, back"}));

    // The result is not needed: the pool gives back the same copy, so the old health pointer shows
    // the refilled value.
    SpawnAt("TestTarget", {0, 0});
    EXPECT_FLOAT_EQ(health->HealthPoints(), 100) << "full again on every spawn";
}

// Either side of a subscription may go first; the sanitizer build catches a dangling one.
TEST_F(BalloonComponentsTest, ADestroyedListenerLeavesItsEventAndOutlivesADestroyedEvent) {
    SceneObject* target = SpawnAt("TestTarget", {0, 0});
    auto* pool = target->GetComponent<PoolObject>();
    ASSERT_TRUE(pool->Spawned.HasSubscribers());
    // Health goes while the event it listens to stays. The frame lets the destruction take effect,
    // and the empty list then shows that Health was the last subscriber.
    Destroy(target->GetComponent<Health>());
    RunFrame();
    EXPECT_FALSE(pool->Spawned.HasSubscribers());

    SceneObject* other = SpawnAt("TestTarget", {0, 0});
    ASSERT_NE(other, target);
    // Now the other way round: the event's owner goes first, and Health, destroyed later with its
    // object, must cope with an event that no longer exists.
    Destroy(other->GetComponent<PoolObject>());
    RunFrame();
    ASSERT_NE(other->GetComponent<Health>(), nullptr);
    Destroy(other);
    RunFrame();
}

TEST_F(BalloonComponentsTest, AnExperienceObjectGrantsItsExperienceTimesTheMultiplier) {
    SceneObject* target = SpawnAt("TestTarget", {0, 0});
    Leveling().SetMultiplier(3);
    target->GetComponent<ExperienceObject>()->SendExperience();
    EXPECT_FLOAT_EQ(Leveling().CurrentXP(), 150);
}

// One contact speed and the reaction expected: the hit effect from 10 up, the sound from 5 to just
// under 10, neither below 5. The cases sit on both edges.
struct BounceCase {
    float speed;
    bool hitEffect;
    bool sound;
};

TEST_F(BalloonComponentsTest, BounceReactsToTheRelativeSpeedOfTheContact) {
    for (BounceCase c :
         {BounceCase{12, true, false}, BounceCase{10, true, false}, BounceCase{9.99f, false, true},
          BounceCase{5, false, true}, BounceCase{4.99f, false, false}}) {
        SCOPED_TRACE(c.speed);
        SceneObject* first = SpawnAt("TestBalloon", {-3, 0});
        SceneObject* second = SpawnAt("TestBalloon", {3, 0});
        // Only the balloon with the lower instance id reacts to a pair. The pool hands out the
        // last returned copy first, so after the despawns below the next case can get the two in
        // reverse order.
        if (first->GetInstanceID() > second->GetInstanceID()) std::swap(first, second);
        auto* bounce = first->GetComponent<BalloonBounce>();
        bounce->bounce =
            std::make_shared<AudioClip>("bounce"); // a new clip: copies come back from earlier cases
        // Effects of earlier cases may still be out, so each case compares the change in the
        // count, not the count itself.
        const int effectsBefore = SpawnCount("FX_Hit_ARed_RandomText");

        Collision2D contact;
        contact.collider = second->GetComponent<Collider2D>();
        // The velocity points down, so the reaction has to come from its length: (0, -12) counts
        // as speed 12.
        contact.relativeVelocity = {0, -c.speed};
        contact.contactCount = 1;
        contact.contacts[0] = {0.25f, 0.5f};
        bounce->OnCollisionEnter(contact);

        EXPECT_EQ(SpawnCount("FX_Hit_ARed_RandomText") - effectsBefore, c.hitEffect ? 1 : 0);
        if (c.hitEffect) {
            EXPECT_EQ(OutCopies("FX_Hit_ARed_RandomText").back()->GetTransform().GetPosition(),
                      Vec3(0.25f, 0.5f, 0));
        }
        // The clip is new in each case, so it can be the last one played only if this contact
        // played it.
        EXPECT_EQ(first->GetComponent<AudioSource>()->LastPlayedClip() == bounce->bounce, c.sound);
        PoolManager::Despawn(first);
        PoolManager::Despawn(second);
    }
}

TEST_F(BalloonComponentsTest, OnlyTheOlderBalloonOfAPairAndOnlyBalloonsCount) {
    SceneObject* first = SpawnAt("TestBalloon", {-3, 0});
    SceneObject* second = SpawnAt("TestBalloon", {3, 0});
    if (first->GetInstanceID() > second->GetInstanceID()) std::swap(first, second);
    Collision2D fromSecond;
    fromSecond.collider = first->GetComponent<Collider2D>();
    // A speed of 20 is well above the hit effect's 10, so only the instance id, and then the tag,
    // can hold the effect back.
    fromSecond.relativeVelocity = {20, 0};
    fromSecond.contactCount = 1;
    second->GetComponent<BalloonBounce>()->OnCollisionEnter(fromSecond);

    Collision2D withNonBalloon = fromSecond;
    withNonBalloon.collider = second->GetComponent<Collider2D>();
    // The contact now reaches the lower id, which would react to a balloon; taking the tag off the
    // other one is what must stop it.
    second->SetTag("Untagged");
    first->GetComponent<BalloonBounce>()->OnCollisionEnter(withNonBalloon);
    EXPECT_EQ(SpawnCount("FX_Hit_ARed_RandomText"), 0);
}

TEST_F(BalloonComponentsTest, TwoBalloonsMeetingFastShowOneHitEffectAtTheContact) {
    SceneObject* left = SpawnAt("TestBalloon", {-1.5f, 0});
    SceneObject* right = SpawnAt("TestBalloon", {1.5f, 0});
    // The two close at 6 + 6 = 12, above the 10 that the hit effect needs, and by symmetry they
    // meet near x = 0.
    left->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
    right->GetComponent<Rigidbody2D>()->SetVelocity({-6, 0});
    for (int i = 0; i < 30 && SpawnCount("FX_Hit_ARed_RandomText") == 0; ++i)
        RunFrame();
    // A few more frames give a second effect, from the other balloon of the pair, time to show up.
    RunFrames(5);
    std::vector<SceneObject*> effects = OutCopies("FX_Hit_ARed_RandomText");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(effects[0]->GetTransform().GetPosition().x, 0, 0.25f);
    EXPECT_NEAR(effects[0]->GetTransform().GetPosition().y, 0, 0.01f);
}

struct DrawCase {
    int draw;
    bool second;
};

TEST_F(BalloonComponentsTest, PlaySoundPlaysTheSecondClipOnlyForDrawsAbove90) {
    SceneObject* effect = PoolManager::Spawn("LeakBalloon");
    auto* sound = effect->GetComponent<PlayRandomAudioClip>();
    for (DrawCase c : {DrawCase{0, false}, DrawCase{90, false}, DrawCase{91, true}, DrawCase{99, true}}) {
        SCOPED_TRACE(c.draw);
        Random::SetSource(std::make_unique<FixedDraw>(c.draw));
        // Checks that the fixed source really yields this draw. It uses up a number, but the
        // source repeats the same one, so PlaySound still gets it.
        ASSERT_EQ(Random::Range(0, 100), c.draw);
        sound->PlaySound();
        EXPECT_EQ(effect->GetComponent<AudioSource>()->LastPlayedClip(),
                  Clip(c.second ? "sounds/leak2.wav" : "sounds/leak1.wav"));
    }
}

TEST_F(BalloonComponentsTest, PlaySoundWithOneClipWarnsInsteadOfPlayingNothingSilently) {
    SceneObject* effect = PoolManager::Spawn("LeakBalloon");
    auto* sound = effect->GetComponent<PlayRandomAudioClip>();
    // Only the first clip is left, while a draw of 95 asks for the second.
    sound->clip.pop_back();
    Random::SetSource(std::make_unique<FixedDraw>(95));
    sound->PlaySound();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    log.Clear();
}

TEST_F(BalloonComponentsTest, EverySpawnGivesTheSpriteANewOpaqueColour) {
    SceneObject* balloon = SpawnAt("TestBalloon", {0, 0});
    const Color first = balloon->GetComponent<SpriteRenderer>()->color;
    PoolManager::Despawn(balloon);
    // It has to be the same copy, or the two colours would belong to two sprites and say nothing
    // about a respawn.
    ASSERT_EQ(SpawnAt("TestBalloon", {0, 0}), balloon);
    const Color second = balloon->GetComponent<SpriteRenderer>()->color;
    EXPECT_NE(first, second);
    for (Color c : {first, second}) {
        EXPECT_FLOAT_EQ(c.a, 1);
        for (float channel : {c.r, c.g, c.b}) {
            EXPECT_GE(channel, 0);
            EXPECT_LE(channel, 1);
        }
    }
}
} // namespace
