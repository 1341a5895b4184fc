/*
 * Runs a hold button alone in a small simulation, with a disabled image as its ring and a counter
 * on its click event. HoldDown() starts a countdown of one second, the ring's fill follows it, and
 * Released() or deactivation ends it early. Time is moved on by hand to check the moments around
 * the click.
 */
#include <gtest/gtest.h>

#include "platform/base/Time.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UIImage.h"
#include "screens/OnHoldButton.h"
#include "support/SimulationFixture.h"

namespace {
class OnHoldButtonTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        SceneObject* o = GetEngine().CreateSceneObject("Button");
        ring = o->AddComponent<UIImage>();
        ring->SetEnabled(false);
        hold = o->AddComponent<OnHoldButton>();
        hold->holdingTime = 1.0f;
        hold->radialImage.Reset(ring);
        subscription = hold->OnHoldClick.Listen([this] { ++clicks; });
    }
    UIImage* ring = nullptr;
    OnHoldButton* hold = nullptr;
    Subscription subscription;
    int clicks = 0;
};
} // namespace

TEST_F(OnHoldButtonTest, AShortHoldShowsTheRingEmptiesItPartlyAndOpensNothing) {
    hold->HoldDown();
    RunGameSeconds(0.5f);
    EXPECT_TRUE(ring->IsEnabled());
    // Half of the 1 s hold is gone, so half of the ring is left; the tolerance allows for whole
    // frames.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.05f);
    hold->Released();
    RunFrames(2);
    EXPECT_FALSE(ring->IsEnabled());
    EXPECT_FALSE(hold->holdTaskRunning);
    EXPECT_EQ(clicks, 0);
    // Longer than the 0.5 s that was left, so a countdown still running after the release would
    // click here.
    RunGameSeconds(1.f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(OnHoldButtonTest, AHoldThatRunsOutClicksInTheNextFrameEvenWhenReleasedInTheSameFrame) {
    hold->HoldDown();
    // Single frames stop the loop in the very frame that empties the ring. The 2 s limit ends it
    // if the timer sticks, and the assertion below then fails.
    while (hold->holdingTimer > 0 && Time::GameTime() < 2)
        RunFrame();
    ASSERT_EQ(hold->holdingTimer, 0);
    hold->Released(); // let go in the frame that emptied the ring
    EXPECT_EQ(clicks, 0);
    RunFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ring->IsEnabled());
    RunGameSeconds(1.5f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(OnHoldButtonTest, PressingAgainWhileHoldingRestartsTheCountdownWithoutASecondTask) {
    hold->HoldDown();
    RunGameSeconds(0.6f);
    // About 0.4 s is left here and the second press puts back the full 1.0 s. After 0.8 s more,
    // 0.2 s remains, which the last 0.3 s uses up.
    hold->HoldDown();
    EXPECT_FLOAT_EQ(hold->holdingTimer, 1.0f);
    EXPECT_EQ(hold->RunningTaskCount(), 1);
    RunGameSeconds(0.8f);
    EXPECT_EQ(clicks, 0) << "1.4 s after the first press, 0.8 s after the second";
    RunGameSeconds(0.3f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(OnHoldButtonTest, AButtonThatGoesAwayMidHoldStartsAfreshNextTime) {
    hold->HoldDown();
    RunGameSeconds(0.5f);
    // No frame runs between the two calls, so deactivation itself has to clear the running flag.
    hold->GetSceneObject().SetActive(false);
    hold->GetSceneObject().SetActive(true);
    EXPECT_FALSE(hold->holdTaskRunning);
    hold->HoldDown();
    RunGameSeconds(1.1f);
    EXPECT_EQ(clicks, 1);
}
