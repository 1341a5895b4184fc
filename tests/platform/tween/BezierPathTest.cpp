#include <gtest/gtest.h>

#include "platform/tween/BezierPath.h"

namespace {
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 10-unit arch with its control points 5 units above the ends, handed over as start, end control,
// start control, end.
BezierPath Arch() {
    return BezierPath({0, 0, 0}, {10, 5, 0}, {0, 5, 0}, {10, 0, 0});
}

TEST(BezierPathTest, FractionsAtOrBeyondTheEndsGiveTheEndPoints) {
    const BezierPath arch = Arch();
    for (float f : {0.f, -0.2f})
        EXPECT_EQ(arch.PointAt(f), Vec3(0, 0, 0)) << f;
    for (float f : {1.f, 1.05f, 3.f})
        EXPECT_EQ(arch.PointAt(f), Vec3(10, 0, 0)) << f;
}

TEST(BezierPathTest, ControlPointsComeInStartEndControlStartControlEndOrder) {
    // The top of the symmetric arch lies halfway along it.
    ExpectNear(Arch().PointAt(0.5f), {5, 3.75f, 0}, 1e-4f);
    // Leaving the start the curve heads straight up, towards the start control (0, 5), not the other
    // control (10, 5).
    Vec3 early = Arch().PointAt(0.02f);
    EXPECT_GT(early.y, 4 * early.x);
}

TEST(BezierPathTest, FractionsAreOfTheArcLength) {
    // A straight curve whose controls sit near the start: by parameter it crawls and then races, by
    // length it moves evenly.
    const BezierPath line({0, 0, 0}, {1, 0, 0}, {0.5f, 0, 0}, {10, 0, 0});
    struct Case {
        float fraction, x, tolerance;
    };
    for (Case c :
         {Case{0.1f, 1, 0.05f}, Case{0.25f, 2.5f, 0.05f}, Case{0.5f, 5, 0.05f}, Case{0.9f, 9, 0.05f}})
        EXPECT_NEAR(line.PointAt(c.fraction).x, c.x, c.tolerance) << c.fraction;
    EXPECT_NEAR(line.Length(), 10.f, 1e-4f);
}

TEST(BezierPathTest, TheLengthIsMeasuredOnTwentyParameterSteps) {
    // The measured length is that of the polyline through 21 curve points, so the fraction at a
    // sample point's length lands exactly on that sample.
    const BezierPath arch = Arch();
    auto curve = [](float t) {
        float u = 1 - t;
        return Vec3(0, 0, 0) * (u * u * u) + Vec3(0, 5, 0) * (3 * u * u * t) +
               Vec3(10, 5, 0) * (3 * u * t * t) + Vec3(10, 0, 0) * (t * t * t);
    };
    float lengths[21] = {0};
    for (int i = 1; i <= 20; ++i)
        lengths[i] = lengths[i - 1] + Vec3::Distance(curve((i - 1) / 20.f), curve(i / 20.f));
    EXPECT_NEAR(arch.Length(), lengths[20], 1e-4f);
    for (int i : {1, 3, 7, 13, 19})
        ExpectNear(arch.PointAt(lengths[i] / lengths[20]), curve(i / 20.f), 1e-3f);
    // Halfway between two samples' lengths is halfway between their parameters.
    ExpectNear(arch.PointAt((lengths[3] + lengths[4]) / 2 / lengths[20]), curve(3.5f / 20), 1e-3f);
}

TEST(BezierPathTest, ADegeneratePathStaysAtItsStart) {
    const BezierPath point({2, 3, 0}, {2, 3, 0}, {2, 3, 0}, {2, 3, 0});
    EXPECT_EQ(point.PointAt(0.5f), Vec3(2, 3, 0));
    EXPECT_EQ(BezierPath().PointAt(0.5f), Vec3(0, 0, 0));
}
} // namespace
