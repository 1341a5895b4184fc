// The batch cosines and sines against the exact values (long double, rounded once to float).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/detail/Turns.h"

namespace {
// How many floats apart `got` is from the exact value `exact`, rounded to float.
long UlpsFrom(float got, long double exact) {
    float near = float(exact);
    long steps = 0;
    while (near != got && steps < 1000) {
        near = std::nextafter(near, got);
        ++steps;
    }
    return steps;
}

// Checks every angle in `angles` in batches of up to 32, as the particle bursts ask.
void ExpectWithinAnUlp(const std::vector<float>& angles) {
    std::vector<Vec2> out(angles.size());
    for (std::size_t i = 0; i < angles.size(); i += 32)
        detail::Turns(&angles[i], &out[i], int(std::min<std::size_t>(32, angles.size() - i)));
    long worst = 0;
    float worstAngle = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const long double x = angles[i];
        const long ulps = std::max(UlpsFrom(out[i].x, std::cos(x)), UlpsFrom(out[i].y, std::sin(x)));
        if (ulps > worst) worst = ulps, worstAngle = angles[i];
    }
    EXPECT_LE(worst, 1) << "at " << worstAngle;
}

TEST(TurnsTest, EveryAngleABurstUsesIsWithinAnUlp) {
    std::vector<float> angles;
    // The headings and offsets of bursts: a few turns either way, densely.
    for (int i = -1'000'000; i <= 1'000'000; ++i)
        angles.push_back(float(i) * 3.2e-5f);
    ExpectWithinAnUlp(angles);
}

TEST(TurnsTest, AnglesNextToQuarterTurnsKeepTheirTinySines) {
    // Where the cosine or the sine is near zero, its float is tiny and only an exact reduction keeps it.
    std::vector<float> angles;
    for (int k = -400; k <= 400; ++k) {
        float at = float(k * 1.5707963267948966);
        for (int step = 0; step < 40; ++step) {
            angles.push_back(at);
            angles.push_back(-at);
            at = std::nextafter(at, 1e9f);
        }
    }
    ExpectWithinAnUlp(angles);
}

TEST(TurnsTest, AnglesBeyondTheReductionGoToTheLibraryAndLeaveTheirNeighboursAlone) {
    const float angles[] = {1e5f, -3e7f, 0.5f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    Vec2 out[5];
    detail::Turns(angles, out, 5);
    for (int i : {0, 1}) {
        EXPECT_EQ(out[i].x, std::cos(angles[i])) << angles[i];
        EXPECT_EQ(out[i].y, std::sin(angles[i])) << angles[i];
    }
    Vec2 alone;
    detail::Turns(&angles[2], &alone, 1);
    EXPECT_EQ(out[2].x, alone.x);
    EXPECT_EQ(out[2].y, alone.y);
    EXPECT_TRUE(std::isnan(out[3].x) && std::isnan(out[3].y));
    EXPECT_TRUE(std::isnan(out[4].x) && std::isnan(out[4].y));
}

TEST(TurnsTest, ZeroKeepsItsSign) {
    const float zeros[] = {0.f, -0.f};
    Vec2 out[2];
    detail::Turns(zeros, out, 2);
    EXPECT_EQ(out[0].x, 1.f);
    EXPECT_FALSE(std::signbit(out[0].y));
    EXPECT_EQ(out[1].x, 1.f);
    EXPECT_TRUE(std::signbit(out[1].y));
}
} // namespace
