/*
 * Checks the values and range of the noise function, and how a shake displaces a camera over game
 * time. Each shake test starts from a camera resting at (0, 0, -10), triggers a shake, steps
 * frames and compares positions. RunningTaskCount tells whether a shake is still going.
 */
#include "support/SimulationFixture.h"

#include "platform/base/Time.h"
#include "platform/scene/Engine.h"
#include "playfield/effects/Noise.h"
#include "playfield/effects/PerlinShake.h"

namespace {
TEST(NoiseTest, MatchesTheReferenceAtKnownPoints) {
    EXPECT_FLOAT_EQ(Util::Noise::GetNoise(0, 0, 0), 0.5f);
    EXPECT_NEAR(Util::Noise::GetNoise(0.3, 0, 0), 0.85f, 0.01f);
    EXPECT_NEAR(Util::Noise::GetNoise(0, 0.3, 0), 0.80f, 0.01f);
    EXPECT_NEAR(Util::Noise::GetNoise(-0.3, 0, 0), 0.15f, 0.01f);
    // For 0 and -2 the result is one below the true floor, and the test holds the function to
    // that.
    EXPECT_EQ(Util::Noise::fastfloor(0), -1);
    EXPECT_EQ(Util::Noise::fastfloor(-2), -3);
    EXPECT_EQ(Util::Noise::fastfloor(2.7), 2);
}

TEST(NoiseTest, StaysWithinZeroAndOne) {
    // The samples run through negative and positive x, rising y and falling z, so several sign
    // combinations are covered.
    for (int i = 0; i < 2000; ++i) {
        double x = i * 0.137 - 100, y = i * 0.071, z = -i * 0.013;
        float n = Util::Noise::GetNoise(x, y, z);
        ASSERT_GE(n, 0.f);
        ASSERT_LE(n, 1.f);
    }
}

class ShakeTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        camera = CreateSceneObject("Main Camera");
        camera->GetTransform().SetPosition({0, 0, -10});
        shake = camera->AddComponent<PerlinShake>();
    }
    Vec3 Position() const { return camera->GetTransform().GetPosition(); }
    SceneObject* camera = nullptr;
    PerlinShake* shake = nullptr;
};

TEST_F(ShakeTest, ShakeMovesWithinTheMagnitudeFadesAndReturns) {
    RunFrame();
    shake->PlayShake();
    float largestLate = 0, largest = 0;
    // The limit of 2 game seconds ends the loop even if the shake never does.
    while (shake->RunningTaskCount() > 0 && Time::GameTime() < 2) {
        RunFrame();
        Vec3 p = Position();
        EXPECT_LE(std::abs(p.x), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(p.y), 0.1f + 1e-6f);
        EXPECT_FLOAT_EQ(p.z, -10);
        largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
        if (Time::GameTime() > 0.45f) largestLate = std::max({largestLate, std::abs(p.x), std::abs(p.y)});
    }
    EXPECT_GT(largest, 0.f);
    EXPECT_LT(largestLate, 0.03f) << "the second half fades towards no displacement";
    EXPECT_EQ(Position(), Vec3(0, 0, -10));
    // The shake lasts 0.5 s and two frames of 1/60 s come on top, about 0.533 s. The tolerance is
    // a little over one frame.
    EXPECT_NEAR(Time::GameTime(), 0.5f + 1.f / 60 * 2, 0.02f);
}

TEST_F(ShakeTest, TimeScaleZeroHoldsTheShake) {
    RunFrame();
    shake->PlayShake();
    RunFrames(3);
    Vec3 held = Position();
    Time::SetTimeScale(0);
    // At 60 frames a second this would be about 1.7 s, far longer than a whole shake, if game time
    // were moving.
    RunFrames(100);
    EXPECT_EQ(Position(), held);
    EXPECT_EQ(shake->RunningTaskCount(), 1);
}

TEST_F(ShakeTest, SecondShakeMidwayReturnsToWhereTheFirstHadMovedTheCamera) {
    RunFrame();
    shake->PlayShake();
    RunGameSeconds(0.2f);
    Vec3 midway = Position();
    shake->PlayShake();
    // No frame runs between PlayShake and this read, so the first displacement has to happen
    // inside the call.
    Vec3 afterFirstStep = Position();
    RunGameSeconds(1.0f);
    EXPECT_NE(afterFirstStep, midway);
    // The second shake takes the position at its start as its resting place, so the camera ends at
    // the displaced point and not at (0, 0, -10).
    EXPECT_EQ(Position(), midway);
    EXPECT_EQ(shake->RunningTaskCount(), 0);
}

TEST_F(ShakeTest, TestFlagPlaysAShakeOnTheNextFrame) {
    RunFrame();
    shake->test = true;
    RunFrame();
    EXPECT_FALSE(shake->test);
    EXPECT_EQ(shake->RunningTaskCount(), 1);
}
} // namespace
