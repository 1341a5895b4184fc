/*
 * Steps small scenes and compares the contact hooks that objects receive with an exact list of
 * lines. The ContactJournal components in a test write to one shared vector, so the order of its
 * lines shows who was told first, and an object without a journal leaves no lines of its own. The
 * simpler tests cover one impact or one trigger crossing; the later ones deactivate, move, resize,
 * destroy or relayer objects between steps or from inside a handler. Tests clear the journal
 * between phases so that each list covers one change.
 */
#include <algorithm>
#include <utility>

#include "PhysicsFixture.h"

namespace {

class PhysicsContactTest : public PhysicsTest {
protected:
    // Hands the component back so that a test can set onEnter or read the stored collisions.
    ContactJournal* Journal(SceneObject* o) {
        auto* j = o->AddComponent<ContactJournal>();
        j->journal = &journal;
        return j;
    }
    // Lines stand in delivery order. Tests that leave the order of separate contacts open sort it
    // before comparing.
    std::vector<std::string> journal;
};

TEST_F(PhysicsContactTest, CollisionEnterCarriesTheRelativeVelocityBeforeTheImpact) {
    // A BalloonBounce-style reaction compares the relative speed with thresholds of 5 and 10.
    struct Case {
        Vec2 ballVelocity;
        Vec2 otherVelocity; // the other ball, or a static wall when zero
        float speed;
    } cases[] = {
        {{4.99f, 0}, {}, 4.99f}, {{5, 0}, {}, 5}, {{10, 0}, {}, 10}, {{3, 0}, {-2, 0}, 5}, {{0, -7}, {}, 7},
    };
    for (const Case& c : cases) {
        journal.clear();
        Vec2 direction = c.ballVelocity.Normalized();
        SceneObject* ball = Ball("Ball", {0, 0}, 0.5f, c.ballVelocity);
        SceneObject* other = Place("Other", direction * 3);
        AddCircle(other, 0.5f);
        // Without a body the collider is static, which makes Other the wall.
        if (c.otherVelocity != Vec2{}) AddBody(other, c.otherVelocity);
        ContactJournal* ballLog = Journal(ball);
        ContactJournal* otherLog = Journal(other);
        // Stopping at the first reported hit keeps both objects close to where they met, which the
        // midpoint check below depends on.
        for (int i = 0; i < 100 && ballLog->collisions.empty(); ++i)
            RunFrame();

        // Both counts are asserted because element 0 is read from each list afterwards.
        ASSERT_EQ(ballLog->collisions.size(), 1u) << c.speed;
        ASSERT_EQ(otherLog->collisions.size(), 1u) << c.speed;
        const Collision2D& hit = ballLog->collisions[0];
        EXPECT_NEAR(hit.relativeVelocity.Length(), c.speed, 1e-4f);
        // For the head-on pair this is -2 - 3 = -5, so the length is 5 and the sign tells whose
        // report it is. Other's own report must carry +5.
        EXPECT_NEAR(hit.relativeVelocity.x, c.otherVelocity.x - c.ballVelocity.x, 1e-4f); // other minus own
        EXPECT_NEAR(hit.relativeVelocity.y, c.otherVelocity.y - c.ballVelocity.y, 1e-4f);
        EXPECT_NEAR(otherLog->collisions[0].relativeVelocity.x, -hit.relativeVelocity.x, 1e-4f);
        EXPECT_EQ(&hit.GetSceneObject(), other);
        // In the wall cases Other has no body, so the collision must not name one either.
        EXPECT_EQ(hit.rigidbody, other->GetComponent<Rigidbody2D>());
        // The contact point lies midway between the two centres (which moved at most one step since).
        ASSERT_EQ(hit.contactCount, 1);
        // The fastest ball covers 10 * 0.02 = 0.2 in a step, which shifts the midpoint by 0.1 and
        // stays inside the tolerance of 0.25.
        Vec2 midway = (PositionOf(ball) + PositionOf(other)) * 0.5f;
        EXPECT_LT(Vec2::Distance(hit.contacts[0], midway), 0.25f) << c.speed;
        EXPECT_EQ(journal, (std::vector<std::string>{"Ball collision Other", "Other collision Ball"}));
        // The next case starts at the same origin, so this pair has to leave the simulation or the
        // new ball would touch it.
        ball->SetActive(false);
        other->SetActive(false);
    }
}

// The zone reaches 1 unit from its centre and the ball 0.25, so they touch while the ball's x lies
// between -1.25 and 1.25. At 5 units a second from -3 that is from about 0.35 s to 0.85 s, and 60
// frames last 1.2 s.
TEST_F(PhysicsContactTest, TriggerReportsEnterAndExitOnceToBothSides) {
    SceneObject* zone = Place("Zone", {0, 0});
    AddBox(zone, {2, 2}, true);
    Journal(zone);
    SceneObject* ball = Ball("Ball", {-3, 0}, 0.25f, {5, 0});
    Journal(ball);

    RunFrames(60); // crosses the zone in well under a second
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone trigger-enter Ball", "Ball trigger-enter Zone",
                                                 "Zone trigger-exit Ball", "Ball trigger-exit Zone"}));
}

TEST_F(PhysicsContactTest, DeactivationInsideATriggerReportsTheExitToTheOtherSideAndReactivationEntersAgain) {
    SceneObject* zone = Place("Zone", {0, 0});
    AddBox(zone, {4, 4}, true);
    Journal(zone);
    SceneObject* ball = Ball("Ball", {0, 0}, 0.25f);
    Journal(ball);
    RunFrames(2);
    ASSERT_EQ(journal, (std::vector<std::string>{"Zone trigger-enter Ball", "Ball trigger-enter Zone"}));

    journal.clear();
    ball->SetActive(false);
    RunFrames(2);
    // The ball is inactive when the exit is delivered, so only the zone hears of it.
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone trigger-exit Ball"}));

    journal.clear();
    // The ball never moved. Becoming active again is enough for a new enter on both sides.
    ball->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone trigger-enter Ball", "Ball trigger-enter Zone"}));
}

// A pooled object taken out and put back within one frame meets the trigger anew.
TEST_F(PhysicsContactTest, LeavingAndRejoiningBeforeTheNextStepIsAnExitAndANewEnter) {
    SceneObject* zone = Place("Zone", {0, 0});
    AddBox(zone, {4, 4}, true);
    Journal(zone);
    SceneObject* ball = Ball("Ball", {0, 0}, 0.25f);
    Journal(ball);
    RunFrames(2);
    journal.clear();

    // All three calls fall between two steps, and (1, 0) is still inside the zone. Comparing
    // overlaps before and after would show no change, so the exit and the new enter must come from
    // the ball having left. Unlike in the test above, the ball is active again by the next step
    // and hears the exit too.
    ball->SetActive(false);
    ball->GetTransform().SetPosition({1, 0, 0});
    ball->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone trigger-exit Ball", "Ball trigger-exit Zone",
                                                 "Zone trigger-enter Ball", "Ball trigger-enter Zone"}));
}

// The box narrows from 4 to 3.1 and the ball shrinks to 0.55 of its size, but it stays at the
// zone's centre, so the overlap is never broken and no hook may fire.
TEST_F(PhysicsContactTest, ResizingOrRescalingWhileTouchingIsNoNewContact) {
    SceneObject* zone = Place("Zone", {0, 0});
    BoxCollider2D* box = AddBox(zone, {4, 4}, true);
    Journal(zone);
    SceneObject* ball = Ball("Ball", {0, 0}, 0.25f);
    RunFrames(2);
    journal.clear();
    for (int i = 0; i < 10; ++i) {
        box->SetSize({4.f - 0.1f * float(i), 4});
        ball->GetTransform().SetLocalScale({1.f - 0.05f * float(i), 1.f - 0.05f * float(i), 1});
        RunFrame();
    }
    // The message is evaluated only on failure, when the journal has a first line; front() on an
    // empty vector would be undefined.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(PhysicsContactTest, AContactWithAnObjectDeactivatedEarlierInTheSameDeliveryIsNotDelivered) {
    // The ball enters two zones in the same step; whichever zone hears of it first despawns it. The
    // zones are older than the ball, so they hear of each contact before it does.
    SceneObject* ball = nullptr;
    for (const char* name : {"ZoneA", "ZoneB"}) {
        SceneObject* zone = Place(name, {0, 0});
        AddBox(zone, {2, 2}, true);
        // The lambda captures the pointer variable by reference because the ball is created after
        // the zones. It is set before the first frame, and handlers run only during frames.
        Journal(zone)->onEnter = [&ball](Collider2D&) { ball->SetActive(false); };
    }
    ball = Ball("Ball", {0, 0}, 0.25f);
    Journal(ball);
    RunFrames(3);

    ASSERT_EQ(journal.size(), 2u) << ::testing::PrintToString(journal);
    // The first five characters are the zone's name, since the test leaves open which zone is told
    // first. That zone also gets the exit its own handler caused; the other zone and the ball stay
    // silent.
    const std::string first = journal[0].substr(0, 5);
    EXPECT_EQ(journal,
              (std::vector<std::string>{first + " trigger-enter Ball", first + " trigger-exit Ball"}));
}

// The three balls sit 0.5 apart with radii of 0.2, so they touch the zone but not each other.
// Spawned at the centre and Mover at (0.5, 0) keep the same distance.
TEST_F(PhysicsContactTest, AHandlerMayDestroySpawnAndMoveObjectsDuringDelivery) {
    SceneObject* zone = Place("Zone", {0, 0});
    AddBox(zone, {2, 2}, true);
    ContactJournal* zoneLog = Journal(zone);
    for (float y : {-0.5f, 0.f, 0.5f})
        Ball("Ball", {0, y}, 0.2f);
    SceneObject* mover = Ball("Mover", {5, 5}, 0.2f);
    bool spawned = false;
    zoneLog->onEnter = [&](Collider2D& other) {
        // Mover survives, but its line is still written because the journal writes before it calls
        // onEnter.
        if (&other.GetSceneObject() == mover) return;
        Destroy(&other.GetSceneObject());
        // The flag lets only the first call spawn. Without it, the enter of each spawned ball
        // would create another.
        if (!std::exchange(spawned, true)) {
            Ball("Spawned", {0, 0}, 0.2f);
            mover->GetTransform().SetPosition({0.5f, 0, 0});
        }
    };
    RunFrames(3);

    // Five enters are expected and no exits, although four of the objects are destroyed inside the
    // zone.
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone trigger-enter Ball", "Zone trigger-enter Ball",
                                                 "Zone trigger-enter Ball", "Zone trigger-enter Mover",
                                                 "Zone trigger-enter Spawned"}));
    EXPECT_EQ(GetEngine().Find("Ball"), nullptr);
}

TEST_F(PhysicsContactTest, LayerCollisionTableDecidesWhichContactsHappen) {
    // From the project settings: Balloon meets Border, Cloud does not meet Balloon.
    SceneObject* border = Place("Border", {0, 0}, 3);
    AddBox(border, {2, 2}, true);
    Journal(border);
    SceneObject* balloon = Ball("Balloon", {0, 0}, 0.2f);
    balloon->SetLayer(1);
    // Cloud overlaps Balloon exactly, so if their layers met, Cloud's journal would show a
    // collision with it. Balloon has no journal, so its own side is missing from the list.
    SceneObject* cloud = Ball("Cloud", {0, 0}, 0.2f);
    cloud->SetLayer(2);
    Journal(cloud);
    RunFrames(2);
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"Border trigger-enter Balloon", "Border trigger-enter Cloud",
                                                 "Cloud trigger-enter Border"}));

    journal.clear();
    // The ball has not moved, so changing its layer alone must end the contact.
    balloon->SetLayer(4); // GameArea meets nothing
    RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Border trigger-exit Balloon"}));
}

} // namespace
