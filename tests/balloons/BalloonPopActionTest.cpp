/*
 * Pops plain, explosive and leaking balloons in the test scene and checks what a hit sets off:
 * pushes or chained pops, effects, experience, multiplier steps, camera shake and event records.
 * Hits go straight to a balloon's hit component, and a pop with its whole chain finishes inside
 * that call, so most checks follow without running a frame. Frames are run where an effect or a
 * shake has to play out. The order of the records shows which pop finished first.
 */
#include <algorithm>

#include "BalloonSceneFixture.h"
#include "balloons/BalloonAction.h"
#include "balloons/BalloonColliderHitEvent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace {
class PopActionTest : public BalloonSceneTest {
protected:
    void Hit(SceneObject& balloon) { balloon.GetComponent<BalloonColliderHitEvent>()->HitAction(nullptr); }
    static Vec2 Velocity(SceneObject& balloon) { return balloon.GetComponent<Rigidbody2D>()->GetVelocity(); }
    std::int64_t PopCount() { return gm->CurrentPlayerDataManifest()->BalloonCount(); }
    // The multiplier at each experience gain, in order.
    void RecordMultiplierAtEachGain() {
        Leveling().OnXpAdded.Subscribe(
            [this](LevelingController* l, const EventArgs&) { multipliers.push_back(l->Multiplier()); });
    }
    std::vector<int> multipliers;
};

TEST_F(PopActionTest, APopBurstsWithItsEffectPushesTheNeighbourAndReportsOnce) {
    SceneObject* popped = SpawnAt("TestBalloon", {0, 0});
    SceneObject* near = SpawnAt("TestBalloon", {2, 0});
    // Six units lie beyond the reach of the pop, so this balloon must stay at rest while the one
    // at two units is pushed.
    SceneObject* far = SpawnAt("TestBalloon", {0, 6});
    Hit(*popped);

    EXPECT_EQ(Velocity(*near), Vec2(1, 0)) << "2 units away times the strength 0.5, not normalised";
    EXPECT_EQ(Velocity(*far), Vec2(0, 0));
    EXPECT_FLOAT_EQ(Leveling().CurrentXP(), 100);
    EXPECT_EQ(PopCount(), 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->EventAction(), BalloonEvent::POP);
    EXPECT_EQ(records[0]->Type(), BalloonType::DEFAULT);
    EXPECT_EQ(records[0]->Position(), Vec3(0, 0, 0));
    EXPECT_EQ(records[0]->T(), &popped->GetTransform());
    // The popped balloon is back in its pool and not destroyed, which is why its pointer and its
    // action's status can still be read.
    EXPECT_FALSE(IsOut(popped));
    EXPECT_EQ(popped->GetComponent<BalloonAction>()->Status(), ActionStatus::ENDED);

    std::vector<SceneObject*> effects = OutCopies("PopBalloon");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->GetTransform().GetPosition(), Vec3(0, 0, 0));
    EXPECT_TRUE(effects[0]->GetComponent<ParticleSystem>()->IsEmitting());
    EXPECT_EQ(effects[0]->GetComponent<AudioSource>()->LastPlayedClip(), Clip("sounds/pop.wav"));
    RunGameSeconds(1.6f);
    EXPECT_EQ(SpawnCount("PopBalloon"), 0) << "the effect went back to its pool once its particles had died";
}

TEST_F(PopActionTest, AHitWhileTheActionIsNotIdleIsIgnored) {
    SceneObject* balloon = SpawnAt("TestBalloon", {0, 0});
    Hit(*balloon);
    auto* action = balloon->GetComponent<BalloonAction>();
    // Calls the action directly, past the hit component, so the action itself has to refuse. Its
    // status is still ENDED from the first pop; a second pop would show as another record and more
    // experience.
    action->HitEvent(nullptr, EventArgs::Empty);
    EXPECT_EQ(records.size(), 1u);
    EXPECT_FLOAT_EQ(Leveling().CurrentXP(), 100);
}

TEST_F(PopActionTest, APopWithoutAnEffectPoolStillPopsAndReports) {
    SceneObject* balloon = SpawnAt("TestBalloon", {0, 0});
    // Removed after the spawn and before the hit, so the effect's pool is missing just when the
    // pop needs it. The balloon's own pool remains, and the balloon can still go back to it.
    PoolManager::Pools().erase("PopBalloon");
    Hit(*balloon);
    EXPECT_EQ(records.size(), 1u);
    EXPECT_FLOAT_EQ(Leveling().CurrentXP(), 100);
    EXPECT_FALSE(IsOut(balloon));
}

TEST_F(PopActionTest, AnExplosionPopsItsNeighboursAtRisingMultipliersAndReportsItselfLast) {
    // Subscribed before the hit, because the whole chain runs inside it and its gains would be
    // over afterwards.
    RecordMultiplierAtEachGain();
    SceneObject* boom = SpawnAt("TestBoomBalloon", {0, 0});
    // The neighbours stand 1, 2 and 3 units away, inside the explosion's reach, and the outside
    // balloon stands at 6, beyond it.
    std::vector<SceneObject*> neighbours = {SpawnAt("TestBalloon", {1, 0}), SpawnAt("TestBalloon", {0, -2}),
                                            SpawnAt("TestBalloon", {-3, 0})};
    SceneObject* outside = SpawnAt("TestBalloon", {0, 6});
    const Vec3 cameraStart = CameraPosition();
    Hit(*boom);

    // The explosion steps the multiplier from 1 to 2, and the steps before the neighbours make it
    // 3, 4 and 5 as they gain. The explosion gains last, without a further step, so 5 appears
    // twice.
    EXPECT_EQ(multipliers, (std::vector<int>{3, 4, 5, 5}))
        << "a step for the explosion, one before each neighbour; the explosion's own experience comes last";
    EXPECT_EQ(Leveling().Multiplier(), 5);
    EXPECT_EQ(PopCount(), 4);
    ASSERT_EQ(records.size(), 4u);
    // The order in which the explosion visits its neighbours is left open, so each of the first
    // three records need only belong to one of them. The loop further down checks that none was
    // missed.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i]->Type(), BalloonType::DEFAULT);
        EXPECT_NE(std::find_if(neighbours.begin(), neighbours.end(),
                               [&](SceneObject* n) { return &n->GetTransform() == records[i]->T(); }),
                  neighbours.end());
    }
    EXPECT_EQ(records[3]->Type(), BalloonType::BOOM);
    EXPECT_EQ(records[3]->T(), &boom->GetTransform());
    for (SceneObject* n : neighbours)
        EXPECT_FALSE(IsOut(n));
    EXPECT_TRUE(IsOut(outside));
    EXPECT_EQ(Velocity(*outside), Vec2(0, 0)) << "an explosion pops, it does not push";
    EXPECT_EQ(SpawnCount("PopBalloon"), 4);

    // Still no frame since the hit: the shake moves the camera as soon as it starts.
    EXPECT_NE(CameraPosition(), cameraStart) << "the shake has begun";
    RunUntilShakeEnds();
    EXPECT_EQ(CameraPosition(), cameraStart) << "a single shake puts the camera back";
}

// The second balloon explodes inside the first one's handling and finds the first in its reach.
// The first is no longer idle, so it is not popped again, which ends the recursion and leaves two
// records.
TEST_F(PopActionTest, TwoExplosionsInEachOthersReachBothExplodeOnceAndShakeTwice) {
    SceneObject* first = SpawnAt("TestBoomBalloon", {0, 0});
    SceneObject* second = SpawnAt("TestBoomBalloon", {2, 0});
    const Vec3 cameraStart = CameraPosition();
    Hit(*first);

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->T(), &second->GetTransform()) << "the nested explosion finishes first";
    EXPECT_EQ(records[1]->T(), &first->GetTransform());
    EXPECT_EQ(records[0]->Type(), BalloonType::BOOM);
    EXPECT_EQ(records[1]->Type(), BalloonType::BOOM);
    // From 1 the multiplier goes to 2 for the first explosion, 3 for reaching the second balloon,
    // 4 for that one's explosion and 5 for reaching the first again, although that last hit pops
    // nothing.
    EXPECT_EQ(Leveling().Multiplier(), 5) << "first, step for second, second, step for the running first";
    RunUntilShakeEnds();
    // RunUntilShakeEnds also gives up after its time limit, so this tells a shake that ended from
    // one that was still running.
    EXPECT_EQ(gm->CameraShake()->RunningTaskCount(), 0);
    EXPECT_NE(CameraPosition(), cameraStart)
        << "the second shake cut the first short and returned to where the first had moved the camera";
}

TEST_F(PopActionTest, ALeakingNeighbourKeepsLeakingButCountsAMultiplierStep) {
    SceneObject* leaking = SpawnAt("TestLeakingBalloon", {1.5f, 0});
    // Starts the leak first, so the explosion meets a balloon whose action is RUNNING and not
    // idle.
    Hit(*leaking);
    SceneObject* boom = SpawnAt("TestBoomBalloon", {0, 0});
    Hit(*boom);
    // One step for the explosion and one for the neighbour take the multiplier from 1 to 3; the
    // start of the leak added none.
    EXPECT_EQ(Leveling().Multiplier(), 3);
    EXPECT_TRUE(IsOut(leaking));
    EXPECT_EQ(leaking->GetComponent<BalloonAction>()->Status(), ActionStatus::RUNNING);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->EventAction(), BalloonEvent::LEAK);
    EXPECT_EQ(records[1]->Type(), BalloonType::BOOM);
}
} // namespace
