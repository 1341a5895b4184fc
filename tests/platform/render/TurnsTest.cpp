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
    std::vector<float> cosines(angles.size()), sines(angles.size());
    for (std::size_t i = 0; i < angles.size(); i += 32)
        detail::Turns(&angles[i], &cosines[i], &sines[i], int(std::min<std::size_t>(32, angles.size() - i)));
    long worst = 0;
    float worstAngle = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const long double x = angles[i];
        const long ulps = std::max(UlpsFrom(cosines[i], std::cos(x)), UlpsFrom(sines[i], std::sin(x)));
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
    float cosines[5], sines[5];
    detail::Turns(angles, cosines, sines, 5);
    for (int i : {0, 1}) {
        EXPECT_EQ(cosines[i], std::cos(angles[i])) << angles[i];
        EXPECT_EQ(sines[i], std::sin(angles[i])) << angles[i];
    }
    float cosine, sine;
    detail::Turns(&angles[2], &cosine, &sine, 1);
    EXPECT_EQ(cosines[2], cosine);
    EXPECT_EQ(sines[2], sine);
    EXPECT_TRUE(std::isnan(cosines[3]) && std::isnan(sines[3]));
    EXPECT_TRUE(std::isnan(cosines[4]) && std::isnan(sines[4]));
}

TEST(TurnsTest, ZeroKeepsItsSign) {
    const float zeros[] = {0.f, -0.f};
    float cosines[2], sines[2];
    detail::Turns(zeros, cosines, sines, 2);
    EXPECT_EQ(cosines[0], 1.f);
    EXPECT_FALSE(std::signbit(sines[0]));
    EXPECT_EQ(cosines[1], 1.f);
    EXPECT_TRUE(std::signbit(sines[1]));
}
} // namespace
