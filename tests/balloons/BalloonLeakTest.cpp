/*
 * Follows a leaking balloon from the hit that starts the leak to the pop that ends it, and through
 * a leak cut short by a despawn or held still by time scale zero. The fixture spawns one balloon
 * from its pool and keeps its leak component, then each test hits it through its hit component
 * without any mouse input. Game time drives the rest, while the balloon's events gather in order
 * in the records that the checks read.
 */
#include "balloons/BalloonLeak.h"
#include "BalloonSceneFixture.h"
#include "balloons/BalloonAction.h"
#include "balloons/BalloonColliderHitEvent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace {
class LeakTest : public BalloonSceneTest {
protected:
    // The base set-up comes first because it loads the scene whose pools SpawnAt draws from.
    void SetUp() override {
        BalloonSceneTest::SetUp();
        balloon = SpawnAt("TestLeakingBalloon", {0, 0});
        leak = balloon->GetComponent<BalloonLeak>();
    }
    void Hit() { balloon->GetComponent<BalloonColliderHitEvent>()->HitAction(nullptr); }
    std::int64_t PopCount() { return gm->CurrentPlayerDataManifest()->BalloonCount(); }
    SceneObject* balloon = nullptr;
    BalloonLeak* leak = nullptr;
    // The scale to which a balloon must return once its leak is over. Its depth differs from its
    // width, so shrinking towards a uniform scale shows in z as well.
    const Vec3 fullScale{1.2f, 1.2f, 1};
};

TEST_F(LeakTest, ALeakReportsLeakFirstAndPopsAfterThreeSecondsOfGameTime) {
    Time::SetTimeScale(0.5f); // the leak follows game time, not frames or real time
    Hit();
    // No frame has run since the hit, so the record, the effect and its sound must all come from
    // the hit itself.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->EventAction(), BalloonEvent::LEAK);
    EXPECT_EQ(records[0]->Type(), BalloonType::DEFAULT);
    EXPECT_EQ(records[0]->T(), &balloon->GetTransform());
    EXPECT_EQ(PopCount(), 0) << "a leak start is not a pop";

    std::vector<SceneObject*> effects = OutCopies("LeakBalloon");
    ASSERT_EQ(effects.size(), 1u);
    SceneObject* effect = effects[0];
    EXPECT_EQ(leak->newParticle.Get(), &effect->GetTransform());
    EXPECT_TRUE(effect->GetComponent<ParticleSystem>()->IsEmitting());
    const std::shared_ptr<AudioClip>& played = effect->GetComponent<AudioSource>()->LastPlayedClip();
    EXPECT_TRUE(played == Clip("sounds/leak1.wav") || played == Clip("sounds/leak2.wav"));

    Hit();
    EXPECT_EQ(records.size(), 1u) << "a second tap during the leak does nothing";

    RunGameSeconds(1);
    const Vec3 scale = balloon->GetTransform().GetLocalScale();
    EXPECT_LT(scale.x, fullScale.x);
    EXPECT_GT(scale.x, 0.3f);
    EXPECT_FLOAT_EQ(scale.x, scale.y);
    EXPECT_LT(scale.z, 1) << "the target scale is uniform, depth included";
    EXPECT_GT(balloon->GetComponent<Rigidbody2D>()->GetVelocity().y, 0) << "the leak pushes the balloon up";
    // Turning the balloon by hand and calling the update directly leaves no frame in between in
    // which physics could move it, so the effect can be compared exactly with the knot.
    balloon->GetTransform().SetRotation(30);
    leak->UpdateAbility();
    EXPECT_EQ(effect->GetTransform().GetPosition(), leak->balloonKnotPosition->GetPosition());
    EXPECT_FLOAT_EQ(effect->GetTransform().GetRotation(), 30) << "the effect stays on the turning knot";

    // Brings the leak to 2.9 seconds, just short of its end, so nothing may have popped yet. The
    // next 0.15 seconds carry it to 3.05 and past the pop.
    RunGameSeconds(1.9f);
    EXPECT_EQ(records.size(), 1u);
    EXPECT_FLOAT_EQ(Leveling().CurrentXP(), 0);
    RunGameSeconds(0.15f);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]->EventAction(), BalloonEvent::POP);
    EXPECT_EQ(records[1]->Type(), BalloonType::DEFAULT);
    EXPECT_FLOAT_EQ(Leveling().CurrentXP(), 100);
    EXPECT_EQ(PopCount(), 1);
    EXPECT_FALSE(IsOut(balloon));
    EXPECT_EQ(balloon->GetTransform().GetLocalScale(), fullScale);
    EXPECT_FALSE(leak->newParticle);
    EXPECT_FALSE(effect->GetComponent<ParticleSystem>()->IsAlive());
}

TEST_F(LeakTest, ABalloonDespawnedDuringItsLeakComesBackWholeWithoutTheEffect) {
    Hit();
    RunGameSeconds(1);
    SceneObject* effect = OutCopies("LeakBalloon").at(0);
    // The despawn bypasses the pop, so the clean-up must happen as the balloon goes back. The
    // checks up to the scale run before another frame.
    PoolManager::Despawn(balloon);

    EXPECT_EQ(records.size(), 1u) << "no POP for a leak cut short";
    EXPECT_FLOAT_EQ(Leveling().CurrentXP(), 0);
    EXPECT_FALSE(leak->newParticle);
    EXPECT_FALSE(effect->GetComponent<ParticleSystem>()->IsAlive()) << "cleared and stopped";
    EXPECT_EQ(balloon->GetTransform().GetLocalScale(), fullScale);
    RunGameSeconds(0.6f);
    EXPECT_EQ(SpawnCount("LeakBalloon"), 0);
    // The leak had run for 1 second before the despawn and 3.6 more have passed by now, so one
    // still counting would have added its POP.
    RunGameSeconds(3);
    EXPECT_EQ(records.size(), 1u);

    SceneObject* again = SpawnAt("TestLeakingBalloon", {1, 1});
    // The leak pointer from SetUp may be used below because the pool returns this very copy.
    ASSERT_EQ(again, balloon);
    EXPECT_EQ(again->GetTransform().GetLocalScale(), fullScale);
    EXPECT_EQ(leak->Status(), ActionStatus::IDLE);
    EXPECT_FALSE(leak->newParticle);
}

TEST_F(LeakTest, AtTimeScaleZeroTheLeakNeitherAdvancesNorMoves) {
    Hit();
    // Lets the leak take its first step, so the captured scale and velocity belong to a leak under
    // way.
    RunFrame();
    Time::SetTimeScale(0);
    const Vec3 scale = balloon->GetTransform().GetLocalScale();
    const Vec2 velocity = balloon->GetComponent<Rigidbody2D>()->GetVelocity();
    // Counted outside game time, which stands still here. Five seconds outlast the three-second
    // leak, so one that ignored the time scale would have popped.
    RunSeconds(5);
    EXPECT_EQ(balloon->GetTransform().GetLocalScale(), scale);
    EXPECT_EQ(balloon->GetComponent<Rigidbody2D>()->GetVelocity(), velocity);
    EXPECT_EQ(records.size(), 1u);
}
} // namespace
