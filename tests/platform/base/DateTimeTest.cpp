/*
 * Pins DateTime to known tick counts, calendar fields, ISO text and clock readings. Two
 * parameterised suites run tables of rows through one check each, while the plain tests cover
 * adding time, the running clock and the limits of years 1 and 9999. Some tests change state the
 * whole process shares (the time scale, the TZ variable, the clock behind Clock::Now) and set it
 * again before they end, so later tests do not inherit it. Their checks are EXPECTs, which let the
 * test run on to that last step after a failed check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/Time.h"
#include "platform/scene/Engine.h"

namespace {
// `valid` is both the result expected from the parser and the choice of the second check in the
// test.
struct IsoCase {
    const char* text;
    bool valid;
};

class DateTimeIsoTest : public ::testing::TestWithParam<IsoCase> {};

TEST_P(DateTimeIsoTest, ReadsOnlyRealCalendarDatesAndWritesThemBack) {
    const IsoCase& c = GetParam();
    // No row uses this date, so a refused text that still changed the output would show.
    DateTime parsed = DateTime::FromCivil(1999, 1, 1);
    EXPECT_EQ(DateTime::TryParseIso(c.text, parsed), c.valid);
    // An accepted text must come back character for character; a refused one must leave the
    // caller's value alone.
    if (c.valid)
        EXPECT_EQ(parsed.ToIsoString(), c.text);
    else
        EXPECT_EQ(parsed, DateTime::FromCivil(1999, 1, 1));
}

// The refused rows each break one rule: 29 February in a common year, 31 April, month 13, hour 24,
// a space for the T, missing seconds, a trailing Z, year 0. The last has the 19 characters of a
// valid text with its separators shifted, so checking the length alone would not catch it.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTimeIsoTest,
    ::testing::Values(IsoCase{"2026-07-01T12:00:00", true}, IsoCase{"2024-02-29T23:59:59", true},
                      IsoCase{"0001-01-01T00:00:00", true}, IsoCase{"2023-02-29T10:00:00", false},
                      IsoCase{"2026-04-31T10:00:00", false}, IsoCase{"2026-13-01T10:00:00", false},
                      IsoCase{"2026-07-01T24:00:00", false}, IsoCase{"2026-07-01 12:00:00", false},
                      IsoCase{"2026-07-01T12:00", false}, IsoCase{"2026-07-01T12:00:00Z", false},
                      IsoCase{"0000-07-01T12:00:00", false}, IsoCase{"2026-7-01T12:00:000", false}));

TEST(RunningClockTest, RunsOnWithTheUnscaledFrameTimeFromItsStart) {
    Engine engine;
    // This half second passes before the clock exists and must not count towards it.
    engine.RunFrame(0.5f);
    RunningClock clock(DateTime::FromCivil(2026, 7, 1, 12, 0, 0));
    EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 7, 1, 12, 0, 0));
    // With the scale at 0 scaled time stands still, so the two frames of 0.25 s can only reach the
    // clock as unscaled time: 12:00:00 becomes 12:00:00.500.
    Time::SetTimeScale(0);
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    Time::SetTimeScale(1);
    EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 7, 1, 12, 0, 0, 500));
}

TEST(DateTimeTest, TicksCountHundredsOfNanosecondsSinceTheStartOfYearOne) {
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::FromCivil(1, 1, 2).ticks, DateTime::TicksPerDay);
    // 719,162 days lie between the two dates, and each has 864,000,000,000 ticks.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, 621'355'968'000'000'000);
    // The 1.25 s past midnight add 12,500,000 ticks to the day's own count.
    EXPECT_EQ(DateTime::FromCivil(2000, 1, 1, 0, 0, 1, 250).ticks, 630'822'816'012'500'000);
}

// dayOfYear counts from 1, dayOfWeek from 0 for Sunday: 21 June 2026 is day 172 and a Sunday.
struct CalendarCase {
    int year, month, day, hour, minute, second, millisecond;
    int dayOfYear, dayOfWeek;
};

class DateTimeCalendarTest : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(DateTimeCalendarTest, FieldsComeBackAsTheyWereGiven) {
    const CalendarCase& c = GetParam();
    const DateTime t = DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    EXPECT_EQ(t.Year(), c.year);
    EXPECT_EQ(t.Month(), c.month);
    EXPECT_EQ(t.Day(), c.day);
    EXPECT_EQ(t.Hour(), c.hour);
    EXPECT_EQ(t.Minute(), c.minute);
    EXPECT_EQ(t.Second(), c.second);
    EXPECT_EQ(t.Millisecond(), c.millisecond);
    EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
    // Dividing by 1000.0 keeps the fraction: 06:30:15.005 gives 23415.005.
    EXPECT_DOUBLE_EQ(t.TimeOfDaySeconds(), c.hour * 3600 + c.minute * 60 + c.second + c.millisecond / 1000.0);
}

// Leap years: every fourth, but not centuries unless divisible by 400 (1 March is day 60 or 61).
INSTANTIATE_TEST_SUITE_P(Dates, DateTimeCalendarTest,
                         ::testing::Values(CalendarCase{1, 1, 1, 0, 0, 0, 0, 1, 1},
                                           CalendarCase{2026, 6, 21, 12, 0, 0, 0, 172, 0},
                                           CalendarCase{2024, 12, 31, 23, 59, 59, 999, 366, 2},
                                           CalendarCase{2023, 12, 31, 6, 30, 15, 5, 365, 0},
                                           CalendarCase{2000, 2, 29, 1, 2, 3, 4, 60, 2},
                                           CalendarCase{2000, 3, 1, 0, 0, 0, 0, 61, 3},
                                           CalendarCase{1900, 3, 1, 0, 0, 0, 0, 60, 4},
                                           CalendarCase{2100, 3, 1, 0, 0, 0, 0, 60, 1},
                                           CalendarCase{9999, 12, 31, 23, 59, 59, 999, 365, 5}));

TEST(DateTimeTest, AddingTimeCrossesDaysMonthsAndYearsByTheCalendar) {
    EXPECT_EQ(DateTime::FromCivil(2023, 12, 31, 23, 59, 59).AddSeconds(1.5),
              DateTime::FromCivil(2024, 1, 1, 0, 0, 0, 500));
    EXPECT_EQ(DateTime::FromCivil(2024, 3, 1, 6).AddDays(-1), DateTime::FromCivil(2024, 2, 29, 6));
    EXPECT_EQ(DateTime::FromCivil(2023, 2, 28, 6).AddDays(1), DateTime::FromCivil(2023, 3, 1, 6));
    EXPECT_EQ(DateTime::FromCivil(2100, 2, 28).AddDays(1), DateTime::FromCivil(2100, 3, 1));
    EXPECT_EQ(DateTime::FromCivil(2024, 1, 1).AddDays(366), DateTime::FromCivil(2025, 1, 1));
    // Days may be fractions: 0.25 is six hours, so 12:00 becomes 18:00.
    EXPECT_EQ(DateTime::FromCivil(2026, 6, 21, 12).AddDays(0.25), DateTime::FromCivil(2026, 6, 21, 18));
    EXPECT_EQ(DateTime::FromCivil(2026, 6, 21, 0, 0, 10).AddSeconds(-20),
              DateTime::FromCivil(2026, 6, 20, 23, 59, 50));
    EXPECT_LT(DateTime::FromCivil(2026, 6, 21, 23, 59, 59), DateTime::FromCivil(2026, 6, 22));
}
} // namespace

namespace {
// The device clock's seconds since 1970 as the game sees them: years 1 to 9999, never wrapped.
TEST(DateTimeFromUnixTime, HoldsEveryClockWithinTheYearsTheGameStores) {
    const char* zone = std::getenv("TZ");
    // A copy, because changing the environment may invalidate the pointer getenv returned.
    const std::string previous = zone ? zone : "";
    // The expected dates are in UTC, so the machine's own zone must not shift them.
    setenv("TZ", "UTC", 1);
    tzset();
    struct Case {
        std::int64_t seconds;
        const char* date;
    };
    // The last second of 9999 is 253,402,300,799 and the first of year 1 is -62,135,596,800, so
    // rows one second outside show the clamp at both ends. Seconds of 2^60 times ten million ticks
    // would overflow 64 bits if multiplied before clamping.
    const Case cases[] = {
        {0, "1970-01-01T00:00:00"},
        {9'223'372'036, "2262-04-11T23:47:16"}, // where nanoseconds since 1970 run out of 64 bits
        {32'503'680'000, "3000-01-01T00:00:00"},
        {253'402'300'790, "9999-12-31T23:59:50"},
        {253'402'300'800, "9999-12-31T23:59:59"}, // year 10000 is held at the last tick of 9999
        {std::int64_t(1) << 60, "9999-12-31T23:59:59"},
        {-62'135'596'801, "0001-01-01T00:00:00"},
        {-(std::int64_t(1) << 60), "0001-01-01T00:00:00"},
    };
    for (const Case& c : cases) {
        const DateTime date = DateTime::FromUnixTime(c.seconds);
        EXPECT_EQ(date.ToIsoString(), c.date) << c.seconds;
        // The text shows whole seconds only, so the bounds are checked on the ticks too.
        EXPECT_GE(date.ticks, 0);
        EXPECT_LE(date.ticks, DateTime::MaxTicks);
    }
    // An unset TZ differs from an empty one, so it is removed rather than set to an empty text.
    if (zone)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(DateTimeClock, ADeviceClockPastYear9999IsHeldAtItsLastTick) {
    // The clock is 100 seconds past the last tick here and five ticks before the first below; Now
    // must hold both within range.
    Clock::Set(std::make_unique<FixedClock>(DateTime{DateTime::MaxTicks + 100 * DateTime::TicksPerSecond}));
    EXPECT_EQ(Clock::Now().ticks, DateTime::MaxTicks);
    Clock::Set(std::make_unique<FixedClock>(DateTime{-5}));
    EXPECT_EQ(Clock::Now().ticks, 0);
    // Puts the device clock back for later tests.
    Clock::Set(std::make_unique<SystemClock>());
    EXPECT_GE(Clock::Now().Year(), 2026);
}
} // namespace
