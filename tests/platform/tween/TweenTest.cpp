/*
 * Runs value tweens against simulated time and checks what their callbacks saw. Most tests start a
 * tween through the fixture's recorder, which appends every update to a vector in the test body,
 * then advance frames and read back the vector, a completion flag and the tween's id. The lambdas
 * hold references to those locals, so the locals must outlive every frame in which the tween can
 * still run.
 */
#include "support/SimulationFixture.h"

#include <vector>

#include "platform/base/Time.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"

namespace {
// One update as the callback received it. The value may pass 10 under an overshooting ease, while
// the ratio ends at 1.
struct Step {
    float value, ratio;
};

class TweenTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        owner = CreateSceneObject("Tweened");
    }
    // Records every update of a 0 → 10 tween over one second.
    TweenHandle Record(std::vector<Step>& steps, float duration = 1.f) {
        return Tween::Value(*owner, 0, 10, duration, [&steps](float v, float r) { steps.push_back({v, r}); });
    }
    // Tweens are started on this object, and destroying it ends them.
    SceneObject* owner = nullptr;
};

TEST_F(TweenTest, LinearValueFollowsGameTimeAndCompletesOnceAtTheEndValue) {
    std::vector<Step> steps;
    int completions = 0;
    int id = Record(steps).OnComplete([&] { ++completions; });
    EXPECT_NE(id, 0);
    EXPECT_TRUE(Tween::IsTweening(id));
    RunGameSeconds(0.5f);
    ASSERT_FALSE(steps.empty());
    EXPECT_NEAR(steps.back().value, 5.f, 0.01f);
    EXPECT_NEAR(steps.back().ratio, 0.5f, 0.001f);
    EXPECT_EQ(completions, 0);
    // 0.5 s and 0.6 s add up to 1.1 s, past the one-second duration, so the tween has finished
    // wherever the frame edges fall.
    RunGameSeconds(0.6f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsTweening(id));
    // Exact comparisons: the last update has to deliver the end value itself, not one interpolated
    // a frame short of it.
    EXPECT_EQ(steps.back().value, 10.f);
    EXPECT_EQ(steps.back().ratio, 1.f);
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_LE(steps[i - 1].value, steps[i].value);
}

TEST_F(TweenTest, ScaledTweensSlowDownWithTheTimeScaleAndUnscaledOnesDoNot) {
    Time::SetTimeScale(0.01f);
    std::vector<Step> scaled, unscaled;
    int unscaledDone = 0;
    Record(scaled);
    Record(unscaled).Unscaled().OnComplete([&] { ++unscaledDone; });
    // 1.05 real seconds at a scale of 0.01 are 0.0105 game seconds, so the scaled tween stands
    // near 0.105 while the unscaled one is done.
    RunSeconds(1.05f);
    EXPECT_NEAR(scaled.back().value, 0.1f, 0.01f) << "a hundredth of a second of game time has passed";
    EXPECT_EQ(unscaled.back().value, 10.f);
    EXPECT_EQ(unscaledDone, 1);
}

TEST_F(TweenTest, CancelEndsATweenWithoutFurtherCallbacks) {
    std::vector<Step> steps;
    bool completed = false;
    int id = Record(steps).OnComplete([&] { completed = true; });
    RunGameSeconds(0.25f);
    const std::size_t before = steps.size();
    EXPECT_TRUE(Tween::Cancel(id));
    // The id is spent after the first cancel, and 0 is never the id of a tween.
    EXPECT_FALSE(Tween::Cancel(id));
    EXPECT_FALSE(Tween::Cancel(0));
    RunGameSeconds(1.f);
    EXPECT_EQ(steps.size(), before);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, TweensRunSideBySideAndStartingOneCancelsNone) {
    std::vector<Step> first, second;
    int firstId = Record(first);
    RunGameSeconds(0.5f);
    int secondId = Record(second);
    EXPECT_NE(firstId, secondId);
    // The first tween is now 1.05 s old and finished; the second has had 0.55 s and stands near
    // 5.5.
    RunGameSeconds(0.55f);
    EXPECT_EQ(first.back().value, 10.f);
    EXPECT_NEAR(second.back().value, 5.5f, 0.2f);
    RunGameSeconds(0.5f);
    EXPECT_EQ(second.back().value, 10.f);
}

TEST_F(TweenTest, DestroyingTheOwnerEndsItsTweensSilently) {
    std::vector<Step> steps;
    bool completed = false;
    int id = Record(steps).OnComplete([&] { completed = true; });
    RunGameSeconds(0.25f);
    Destroy(owner);
    RunFrame();
    // Counted after the frame that follows the destruction, so only later updates would fail the
    // test.
    const std::size_t afterDestroy = steps.size();
    RunGameSeconds(1.f);
    EXPECT_EQ(steps.size(), afterDestroy);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tween::IsTweening(id));
}

TEST_F(TweenTest, ElasticEaseOvershootsAndSettlesExactlyOnTheEnd) {
    std::vector<Step> steps;
    Record(steps).EaseOutElastic();
    RunGameSeconds(1.1f);
    float highest = 0;
    for (const Step& s : steps)
        highest = std::max(highest, s.value);
    EXPECT_GT(highest, 10.5f);
    EXPECT_EQ(steps.back().value, 10.f);
    EXPECT_EQ(steps.back().ratio, 1.f);
}

TEST_F(TweenTest, ZeroDurationCompletesInTheFirstUpdate) {
    std::vector<Step> steps;
    bool completed = false;
    Record(steps, 0.f).OnComplete([&] { completed = true; });
    RunFrame();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].value, 10.f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweensDuringTheUpdate) {
    std::vector<Step> victim, chained;
    int victimId = 0;
    // Started first, so it is advanced before the victim in the same pass.
    Tween::Value(*owner, 0, 1, 1.f, [&](float, float r) {
        // The id is captured by reference because the victim is started only after this tween.
        if (r >= 0.5f) Tween::Cancel(victimId);
    }).OnComplete([&] { Record(chained, 0.5f); });
    victimId = Record(victim);
    RunGameSeconds(0.5f);
    const std::size_t victimSteps = victim.size();
    // At 1.05 s the first tween has completed and started the chained one, whose 0.5 s end within
    // the last run.
    RunGameSeconds(0.55f);
    EXPECT_EQ(victim.size(), victimSteps) << "cancelled from the other tween's callback";
    EXPECT_FALSE(Tween::IsTweening(victimId));
    ASSERT_FALSE(chained.empty());
    EXPECT_GT(chained.front().ratio, 0.f) << "a tween started during the update waits for the next frame";
    RunGameSeconds(0.5f);
    EXPECT_EQ(chained.back().value, 10.f);
}

TEST_F(TweenTest, ACallbackCancellingItsOwnTweenSkipsTheCompletion) {
    int id = 0;
    bool completed = false;
    // With no duration, update and completion fall in the same frame, so the cancel has to take
    // effect between the two.
    id = Tween::Value(*owner, 0, 1, 0.f, [&](float, float) { Tween::Cancel(id); }).OnComplete([&] {
        completed = true;
    });
    RunFrame();
    EXPECT_FALSE(completed);
}
} // namespace
