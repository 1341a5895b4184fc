/*
 * Checks the clock that turns a raw tick counter into seconds per frame, held between 0 and 0.1.
 * It is given the ticks per second and the starting tick.
 */
#include <gtest/gtest.h>

#include "platform/app/FrameClock.h"

namespace {
TEST(FrameClockTest, DeltaIsTheRealTimeSinceTheLastFrameAtMostATenthOfASecond) {
    const struct {
        std::uint64_t elapsedTicks;
        float seconds;
    } cases[] = {
        {0, 0.f}, {16'667, 0.016667f}, {50'000, 0.05f}, {100'000, 0.1f}, {100'001, 0.1f}, {5'000'000, 0.1f},
    };
    for (auto c : cases) {
        FrameClock clock(1'000'000, 7'000);
        EXPECT_NEAR(clock.Next(7'000 + c.elapsedTicks), c.seconds, 1e-6) << c.elapsedTicks;
    }
}

TEST(FrameClockTest, EachFrameCountsFromThePreviousOne) {
    FrameClock clock(1000, 0);
    EXPECT_FLOAT_EQ(clock.Next(20), 0.02f);
    EXPECT_FLOAT_EQ(clock.Next(50), 0.03f);
    EXPECT_FLOAT_EQ(clock.Next(2050), 0.1f); // a stall
    // Only the returned value is capped: the clock still moved on to 2050, so this frame is 10
    // ticks.
    EXPECT_FLOAT_EQ(clock.Next(2060), 0.01f);
}

TEST(FrameClockTest, ACounterThatGoesBackwardsGivesAnEmptyFrame) {
    FrameClock clock(1000, 500);
    EXPECT_EQ(clock.Next(400), 0.f);
    // Counted from 400, the last reading, and not from the higher 500.
    EXPECT_FLOAT_EQ(clock.Next(410), 0.01f);
}
} // namespace
