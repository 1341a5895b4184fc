/*
 * Checks that ISO text is read strictly and written back unchanged, and that a running clock
 * advances with unscaled frame time. The parsing cases share one parameterized test, while the
 * clock test drives an Engine by hand, frame by frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace {
struct IsoCase {
    const char* text;
    bool valid;
};

class DateTimeIsoTest : public ::testing::TestWithParam<IsoCase> {};

TEST_P(DateTimeIsoTest, ReadsOnlyRealCalendarDatesAndWritesThemBack) {
    const IsoCase& c = GetParam();
    // A preset date shows whether a refused text leaves the output argument untouched.
    DateTime parsed = DateTime::FromCivil(1999, 1, 1);
    EXPECT_EQ(DateTime::TryParseIso(c.text, parsed), c.valid);
    if (c.valid)
        EXPECT_EQ(parsed.ToIsoString(), c.text);
    else
        EXPECT_EQ(parsed, DateTime::FromCivil(1999, 1, 1));
}

// The last text has 19 characters like the valid ones, so checking the length alone would let it
// through.
INSTANTIATE_TEST_SUITE_P(Texts, DateTimeIsoTest,
                         ::testing::Values(IsoCase{"2026-07-01T12:00:00", true}, IsoCase{"2024-02-29T23:59:59", true},
                                           IsoCase{"0001-01-01T00:00:00", true}, IsoCase{"2023-02-29T10:00:00", false},
                                           IsoCase{"2026-04-31T10:00:00", false}, IsoCase{"2026-13-01T10:00:00", false},
                                           IsoCase{"2026-07-01T24:00:00", false}, IsoCase{"2026-07-01 12:00:00", false},
                                           IsoCase{"2026-07-01T12:00", false}, IsoCase{"2026-07-01T12:00:00Z", false},
                                           IsoCase{"0000-07-01T12:00:00", false}, IsoCase{"2026-7-01T12:00:000", false}));

TEST(RunningClockTest, RunsOnWithTheUnscaledFrameTimeFromItsStart) {
    Engine engine;
    // This half second passes before the clock exists and must not count.
    engine.RunFrame(0.5f);
    RunningClock clock(DateTime::FromCivil(2026, 7, 1, 12, 0, 0));
    EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 7, 1, 12, 0, 0));
    // With the scale at 0, scaled time stands still; two frames of 0.25 still give 500 ms.
    Time::SetTimeScale(0);
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    Time::SetTimeScale(1);
    EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 7, 1, 12, 0, 0, 500));
}
} // namespace
