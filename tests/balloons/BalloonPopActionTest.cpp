/*
 * Tests of what a hit does to plain, explosive and leaking balloons. A hit goes in through the
 * balloon's hit event and runs the pop, the push or the whole chain of explosions within that
 * call, so most checks follow at once without running a frame. Results come back as recorded
 * balloon events, experience gains with the multiplier of the moment, pool counts and the camera's
 * position. The largest test works out its expected chain with a small model of the rules and
 * compares the two step by step.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "BalloonSceneFixture.h"
#include "balloons/BalloonAction.h"
#include "balloons/BalloonColliderHitEvent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace {
class PopActionTest : public BalloonSceneTest {
protected:
    // Enters at the balloon's own hit event, so these tests need no mouse, touch or camera ray.
    void Hit(SceneObject& balloon) { balloon.GetComponent<BalloonColliderHitEvent>()->HitAction(nullptr); }
    static Vec2 Velocity(SceneObject& balloon) { return balloon.GetComponent<Rigidbody2D>()->GetVelocity(); }
    std::int64_t PopCount() { return gm->CurrentPlayerDataManifest()->BalloonCount(); }
    // The multiplier at each experience gain, in order.
    void RecordMultiplierAtEachGain() {
        // The multiplier is read inside the event because it moves on during a chain; after the
        // hit only its last value is left.
        Leveling().OnXpAdded.Subscribe(
            [this](LevelingController* l, const EventArgs&) { multipliers.push_back(l->Multiplier()); });
    }
    std::vector<int> multipliers;
};

TEST_F(PopActionTest, APopBurstsWithItsEffectPushesTheNeighbourAndReportsOnce) {
    SceneObject* popped = SpawnAt("TestBalloon", {0, 0});
    SceneObject* near = SpawnAt("TestBalloon", {2, 0});
    // At 6 units this balloon is out of the pop's reach and must stay at rest.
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
    // The record points at the transform of a balloon that has already left play; it is still
    // there because the pool keeps the copy.
    EXPECT_EQ(records[0]->T(), &popped->GetTransform());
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
    // Goes straight to the action, past the collider's event, so it is the action's own status,
    // ENDED by now, that must turn the second hit away.
    action->HitEvent(nullptr, EventArgs::Empty);
    EXPECT_EQ(records.size(), 1u);
    EXPECT_FLOAT_EQ(Leveling().CurrentXP(), 100);
}

// The effect's pool is found when the balloon is made: a pop asks no one for it by name.
TEST_F(PopActionTest, ThePopFindsItsEffectPoolWhenTheBalloonIsMade) {
    SceneObject* balloon = SpawnAt("TestBalloon", {0, 0});
    // Only the entry in the name table goes; the pool itself lives on in the manager's collection.
    PoolManager::Pools().erase("PopBalloon");
    Hit(*balloon);
    // OutCopies searches the scene's objects. SpawnCount would fail here, since it looks the
    // erased name up with at().
    EXPECT_EQ(OutCopies("PopBalloon").size(), 1u);
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(PopActionTest, APopWithoutAnEffectPoolStillPopsAndReports) {
    SceneObject* balloon = SpawnAt("TestBalloon", {0, 0});
    // The pool goes altogether, as with its manager.
    for (std::shared_ptr<PrefabPool>& pool : PoolManager::Instance()->PrefabPoolCollection)
        if (pool && pool->Prefab && pool->Prefab->PrefabName == "PopBalloon") pool.reset();
    PoolManager::Pools().erase("PopBalloon");
    Hit(*balloon);
    // The balloon had found the pool when it was made, so no effect here also shows that the
    // balloon does not keep the pool alive.
    EXPECT_TRUE(OutCopies("PopBalloon").empty());
    EXPECT_EQ(records.size(), 1u);
    EXPECT_FLOAT_EQ(Leveling().CurrentXP(), 100);
    EXPECT_FALSE(IsOut(balloon));
}

TEST_F(PopActionTest, AnExplosionPopsItsNeighboursAtRisingMultipliersAndReportsItselfLast) {
    RecordMultiplierAtEachGain();
    SceneObject* boom = SpawnAt("TestBoomBalloon", {0, 0});
    // Distances 1, 2 and 3 are within the blast; the balloon at 6 below is not.
    std::vector<SceneObject*> neighbours = {SpawnAt("TestBalloon", {1, 0}), SpawnAt("TestBalloon", {0, -2}),
                                            SpawnAt("TestBalloon", {-3, 0})};
    SceneObject* outside = SpawnAt("TestBalloon", {0, 6});
    const Vec3 cameraStart = CameraPosition();
    Hit(*boom);

    // From 1 the explosion steps to 2, then each neighbour steps first and gains after: 3, 4, 5.
    // The explosion's own gain takes no further step and so repeats 5.
    EXPECT_EQ(multipliers, (std::vector<int>{3, 4, 5, 5}))
        << "a step for the explosion, one before each neighbour; the explosion's own experience comes last";
    EXPECT_EQ(Leveling().Multiplier(), 5);
    EXPECT_EQ(PopCount(), 4);
    ASSERT_EQ(records.size(), 4u);
    // The neighbours are taken by instance id, which need not follow the order they were spawned
    // in, so each record only has to belong to one of them.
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

    EXPECT_NE(CameraPosition(), cameraStart) << "the shake has begun";
    RunUntilShakeEnds();
    EXPECT_EQ(CameraPosition(), cameraStart) << "a single shake puts the camera back";
}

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
    // The steps go 2 for the first, 3 for meeting the second, 4 for the second's own explosion and
    // 5 for meeting the first, which is still in play until it ends but does not explode again.
    EXPECT_EQ(Leveling().Multiplier(), 5) << "first, step for second, second, step for the running first";
    RunUntilShakeEnds();
    EXPECT_EQ(gm->CameraShake()->RunningTaskCount(), 0);
    EXPECT_NE(CameraPosition(), cameraStart)
        << "the second shake cut the first short and returned to where the first had moved the camera";
}

// A chain of mixed balloons runs depth first: an explosion takes its neighbours in ascending instance
// id, a multiplier step before each, and an explosive one blasts all of its own (two levels deep
// here) before the next; a balloon pops once, a leaking one only counts its step, and each explosion
// reports itself after its neighbours.
TEST_F(PopActionTest, AChainOfMixedBalloonsPopsDepthFirstInInstanceIdOrder) {
    // Lifts the limit out of the way so that every step shows. The four explosions have at most 4,
    // 4, 3 and 2 neighbours here, so with their own steps the multiplier goes from 1 to 18 at
    // most.
    Leveling().SetMaxMultiplier(100);
    // The values also index the pool names below, so both lists must keep the same order.
    enum Kind { PLAIN, BOOM, LEAKING };
    struct Placed {
        const char* label;
        Kind kind;
        Vec2 at;
    };
    // With a reach of 5.5, A touches B, C, E and G (G at exactly 5). H is 7.8 from A but 4.6 from
    // C, so only C can set it off; D hangs on C or H, and F is reached by E alone. The far balloon
    // is 9 away from A.
    const Placed layout[] = {
        {"A", BOOM, {0, 0}},  {"B", PLAIN, {1, 0}},    {"C", BOOM, {4, 0}},
        {"D", PLAIN, {8, 0}}, {"E", BOOM, {-4, 0.5f}}, {"F", LEAKING, {-8, 0}},
        {"G", PLAIN, {0, 5}}, {"H", BOOM, {7, 3.5f}},  {"far", PLAIN, {0, -9}},
    };
    const char* pools[] = {"TestBalloon", "TestBoomBalloon", "TestLeakingBalloon"};
    std::map<const Transform*, const Placed*> placedAt;
    std::vector<std::pair<SceneObject*, const Placed*>> balloons;
    SceneObject* tapped = nullptr;
    for (const Placed& p : layout) {
        SceneObject* b = SpawnAt(pools[p.kind], p.at);
        ASSERT_NE(b, nullptr);
        if (!tapped) tapped = b;
        placedAt[&b->GetTransform()] = &p;
        balloons.emplace_back(b, &p);
    }
    // The model needs the game's order, and instance ids cannot be read off the layout because the
    // copies come out of pools.
    std::sort(balloons.begin(), balloons.end(), [](const auto& a, const auto& b) {
        return a.first->GetInstanceID() < b.first->GetInstanceID();
    });

    // What the chain must do, worked out from the layout: an explosion finds the balloons still in
    // play within its blast radius (5) plus their own radius (0.5) when it starts; a plain pop leaves
    // play at once, an explosion when it ends.
    std::vector<std::string> expected;
    int multiplier = Leveling().Multiplier();
    // The two sets differ for a running explosion: it has been hit, so it cannot go off again, but
    // it is not gone, so a nested explosion still finds it and counts a step.
    std::set<const Placed*> hit, gone;
    std::function<void(const Placed&)> explode = [&](const Placed& boom) {
        hit.insert(&boom);
        ++multiplier;
        // The list is fixed before anything pops. A neighbour that a nested explosion pops
        // meanwhile stays on it and still counts its step, without popping twice.
        std::vector<const Placed*> neighbours;
        for (const auto& [object, n] : balloons)
            if (n != &boom && !gone.count(n) && (n->at - boom.at).Length() <= 5.5f) neighbours.push_back(n);
        for (const Placed* n : neighbours) {
            // The step comes before the test below, so leaking balloons and those already hit
            // raise the multiplier too.
            ++multiplier;
            if (hit.count(n) || n->kind == LEAKING) continue;
            if (n->kind == BOOM) {
                explode(*n);
                continue;
            }
            hit.insert(n);
            gone.insert(n);
            expected.push_back("xp x" + std::to_string(multiplier));
            expected.push_back(std::string("pop ") + n->label);
        }
        expected.push_back("xp x" + std::to_string(multiplier));
        expected.push_back(std::string("boom ") + boom.label);
        gone.insert(&boom);
    };
    // The model runs on the layout before the real hit, so nothing the game does can leak into the
    // expectation.
    explode(layout[0]);
    std::vector<std::string> trace;
    Leveling().OnXpAdded.Subscribe([&trace](LevelingController* l, const EventArgs&) {
        trace.push_back("xp x" + std::to_string(l->Multiplier()));
    });
    gm->BalloonEvent.Subscribe([&](const std::shared_ptr<BalloonEventAction>& r) {
        const char* what = r->Type() == BalloonType::BOOM ? "boom " : "pop ";
        // An unknown transform becomes "?" and fails the comparison; looking it up with [] would
        // insert a null entry and then read through it.
        trace.push_back(what + std::string(placedAt.count(r->T()) ? placedAt[r->T()]->label : "?"));
    });
    Hit(*tapped);

    EXPECT_EQ(trace, expected);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "boom A");
    // Makes sure the layout really led to nested explosions; otherwise model and game could agree
    // on a chain too short to prove anything.
    for (const char* nested : {"boom C", "boom H", "boom E", "pop D"})
        EXPECT_NE(std::find(trace.begin(), trace.end(), nested), trace.end()) << nested;
    EXPECT_LT(std::find(trace.begin(), trace.end(), "boom H"),
              std::find(trace.begin(), trace.end(), "boom C"))
        << "the explosion C set off ends before C does";
    EXPECT_EQ(
        std::count_if(trace.begin(), trace.end(), [](const std::string& t) { return t.starts_with("xp"); }),
        7)
        << "A, B, C, D, E, G and H once each; F leaks on, far is out of reach";
    for (const auto& [object, p] : balloons)
        EXPECT_EQ(IsOut(object), p->kind == LEAKING || std::string(p->label) == "far") << p->label;
}

TEST_F(PopActionTest, ALeakingNeighbourKeepsLeakingButCountsAMultiplierStep) {
    SceneObject* leaking = SpawnAt("TestLeakingBalloon", {1.5f, 0});
    Hit(*leaking);
    SceneObject* boom = SpawnAt("TestBoomBalloon", {0, 0});
    Hit(*boom);
    // From 1, the explosion's own step makes 2 and the leaking neighbour's makes 3; starting the
    // leak added none.
    EXPECT_EQ(Leveling().Multiplier(), 3);
    EXPECT_TRUE(IsOut(leaking));
    EXPECT_EQ(leaking->GetComponent<BalloonAction>()->Status(), ActionStatus::RUNNING);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->EventAction(), BalloonEvent::LEAK);
    EXPECT_EQ(records[1]->Type(), BalloonType::BOOM);
}
} // namespace
