/*
 * Tests of how mouse and touch input become hits, with one fixture for each platform the input
 * controller may find. The platform is chosen before the game core is READY, since the controller
 * reads it on the way there. Each test puts a press or finger at a balloon's screen position and
 * runs a frame, then checks whether the balloon is still out and what was recorded. A press counts
 * in the frame it begins, so tests that click again release first and run a frame.
 */
#include "BalloonSceneFixture.h"
#include "balloons/BalloonAction.h"
#include "platform/base/Application.h"
#include "platform/base/Time.h"

namespace {
class MouseInputTest : public BalloonSceneTest {};

class TouchInputTest : public BalloonSceneTest {
protected:
    SystemPlatform Platform() const override { return SystemPlatform::ANDROID; }
};

// A laptop with a touch screen: touches as on the phone, and the mouse beside them.
class TouchLaptopInputTest : public BalloonSceneTest {
protected:
    SystemPlatform Platform() const override { return SystemPlatform::ANDROID; }
    void SetUp() override {
        // Has to come before the base SetUp, which loads the scene and runs it until the input
        // controller has started.
        Application::SetHasMouse(true);
        BalloonSceneTest::SetUp();
    }
    void TearDown() override {
        // The flag is shared by the whole program, so it is put back for the tests that follow.
        Application::SetHasMouse(false);
        BalloonSceneTest::TearDown();
    }
};

class UnknownPlatformInputTest : public BalloonSceneTest {
protected:
    SystemPlatform Platform() const override { return SystemPlatform::UNKNOWN; }
};

struct GateCase {
    float timeScale;
    bool hits;
};

TEST_F(MouseInputTest, ClicksCountOnlyAboveTheTimeScaleGate) {
    // The gate itself is closed: 0.05 takes no click, and 0.06 is the first value tried above it.
    for (GateCase c : {GateCase{0.05f, false}, GateCase{0.06f, true}}) {
        SCOPED_TRACE(c.timeScale);
        SceneObject* balloon = SpawnAt("TestBalloon", {0, 0});
        Time::SetTimeScale(c.timeScale);
        PressMouse(ScreenOf(*balloon));
        RunFrame();
        ReleaseMouse();
        // The release gets its own frame, so the next case starts with a fresh press.
        RunFrame();
        Time::SetTimeScale(1);
        EXPECT_EQ(IsOut(balloon), !c.hits);
        // A popped balloon is already back in its pool; only a missed one has to be returned by
        // hand.
        if (IsOut(balloon)) PoolManager::Despawn(balloon);
    }
}

TEST_F(MouseInputTest, AHeldButtonHitsOnlyInTheFrameItWentDown) {
    SceneObject* first = SpawnAt("TestBalloon", {1, 1});
    PressMouse(ScreenOf(*first));
    RunFrame();
    ASSERT_FALSE(IsOut(first));
    // Same spot, under a button that never came up: hitting on the held state instead of the press
    // would pop this one.
    SceneObject* second = SpawnAt("TestBalloon", {1, 1});
    RunFrames(10);
    EXPECT_TRUE(IsOut(second)) << "the button is still held, but it went down before this balloon came";
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(MouseInputTest, ABalloonOnALayerOutsideTheMaskIsNotHit) {
    SceneObject* balloon = SpawnAt("TestBalloon", {0, 2});
    balloon->SetLayer(0);
    PressMouse(ScreenOf(*balloon));
    RunFrame();
    EXPECT_TRUE(IsOut(balloon));
    EXPECT_TRUE(records.empty());
}

TEST_F(MouseInputTest, ARespawnedBalloonIsIdleAndCanBeHitAgain) {
    SceneObject* balloon = SpawnAt("TestBalloon", {-1, 0});
    auto* action = balloon->GetComponent<BalloonAction>();
    EXPECT_EQ(action->Status(), ActionStatus::IDLE);
    PressMouse(ScreenOf(*balloon));
    RunFrame();
    ReleaseMouse();
    EXPECT_EQ(action->Status(), ActionStatus::ENDED);

    SceneObject* again = SpawnAt("TestBalloon", {-1, 0});
    ASSERT_EQ(again, balloon) << "the pool hands out the copy it took back last";
    EXPECT_EQ(action->Status(), ActionStatus::IDLE);
    // Lets the release be seen; without this frame the next press could pass for the same one
    // still held.
    RunFrame();
    PressMouse(ScreenOf(*again));
    RunFrame();
    EXPECT_FALSE(IsOut(again));
    EXPECT_EQ(records.size(), 2u);
}

TEST_F(TouchInputTest, TwoFingersPopTwoBalloonsInOneFrame) {
    SceneObject* left = SpawnAt("TestBalloon", {-2, -3});
    SceneObject* right = SpawnAt("TestBalloon", {2, 5});
    HoldTouch(1, ScreenOf(*left));
    HoldTouch(2, ScreenOf(*right));
    // Both fingers are down before the single frame, so handling one touch per frame would leave a
    // balloon out.
    RunFrame();
    EXPECT_FALSE(IsOut(left));
    EXPECT_FALSE(IsOut(right));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->T(), &left->GetTransform()) << "touches are handled in list order";
    EXPECT_EQ(records[1]->T(), &right->GetTransform());
}

TEST_F(TouchInputTest, AMouseClickIsNotReadOnThePhone) {
    SceneObject* balloon = SpawnAt("TestBalloon", {0, 0});
    PressMouse(ScreenOf(*balloon));
    RunFrame();
    EXPECT_TRUE(IsOut(balloon));
}
TEST_F(TouchLaptopInputTest, TheMouseAndTheFingersBothPopAndATapHitsOnce) {
    SceneObject* clicked = SpawnAt("TestBalloon", {-2, 0});
    PressMouse(ScreenOf(*clicked));
    RunFrame();
    ReleaseMouse();
    EXPECT_FALSE(IsOut(clicked));

    // Two balloons on one spot: a single hit pops only the one on top.
    SceneObject* under = SpawnAt("TestBalloon", {2, 0});
    SceneObject* over = SpawnAt("TestBalloon", {2, 0});
    // Were the tap also read as a mouse click, the second hit would take the balloon left
    // underneath and add a third record.
    HoldTouch(1, ScreenOf(*over));
    RunFrame();
    EXPECT_NE(IsOut(under), IsOut(over)) << "one of the two stays";
    EXPECT_EQ(records.size(), 2u) << "the click and the tap, each once";
}

TEST_F(UnknownPlatformInputTest, AnUnsupportedPlatformWarnsOnceAndTakesNoInput) {
    SceneObject* balloon = SpawnAt("TestBalloon", {0, 0});
    PressMouse(ScreenOf(*balloon));
    HoldTouch(1, ScreenOf(*balloon));
    // Several frames with a press and a touch both held, so a warning given per frame or per input
    // would count more than once.
    RunFrames(3);
    EXPECT_TRUE(IsOut(balloon));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Unsupported platform detected!"), 1);
    log.Clear();
}
} // namespace
