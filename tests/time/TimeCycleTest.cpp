/*
 * Drives a TimeCycle component frame by frame and compares the events it raises and the clock it
 * keeps with values worked out by hand. AddClock sets the device clock, loads the component and
 * subscribes to it before a frame runs. RunTicks or RunGameSeconds then moves game time on, the
 * handlers append to raises, and ExpectRaises compares that list in order.
 */
#include <string>
#include <vector>

#include "platform/base/Time.h"
#include "platform/scene/Engine.h"
#include "support/SimulationFixture.h"
#include "time/TimeCycle.h"

namespace {
// One event as a handler saw it, copied into plain values at the moment of the raise, so later
// ticks cannot alter what was recorded.
struct Raise {
    std::string event; // "change" or "tick"
    std::string clock;
    TimeOfDays timeOfDay;
    float progress;
};

// Lets PrintToString in ExpectRaises show a mismatched list in readable form.
std::ostream& operator<<(std::ostream& os, const Raise& r) {
    return os << r.event << " " << r.clock << " " << (r.timeOfDay == TimeOfDays::DAY ? "DAY" : "NIGHT") << " "
              << r.progress;
}

class TimeCycleTest : public SimulationTest {
protected:
    // A clock on a "Managers" object, recording every raise; its first tick comes in the first frame.
    TimeCycle& AddClock(DateTime start, const std::string& fields = "") {
        // Set before the component exists, because the component takes its starting time from the
        // device clock.
        SetClock(start);
        auto roots =
            AddObjects("<scene><object name=\"Managers\" tag=\"Managers\"><component type=\"TimeCycle\" " +
                       fields + "/></object></scene>");
        EXPECT_EQ(roots.size(), 1u) << LastLoadError();
        TimeCycle& clock = *roots[0]->GetComponent<TimeCycle>();
        // Both handlers are attached before a frame runs, so the first tick is recorded too, and
        // they share one list so that the order between the two events can be checked.
        clock.TimeCycleTickEvent.Subscribe(
            [this](TimeCycle* sender, const TimeCyceEventArgs& args) { Record("tick", sender, args); });
        clock.TimeCycleChangeOfDayEvent.Subscribe(
            [this](TimeCycle* sender, const TimeCyceEventArgs& args) { Record("change", sender, args); });
        return clock;
    }
    void Record(const char* event, TimeCycle* sender, const TimeCyceEventArgs& args) {
        EXPECT_NE(sender, nullptr);
        raises.push_back(
            {event, args.CurrentDateTime().ToIsoString(), args.TimeOfDay(), args.NormalizedTimeOfDay()});
    }
    // The first frame's tick, then one more tick per second of game time.
    void RunTicks(int ticks) {
        RunFrame();
        // The first frame already gave one tick, so 3 ticks need 2 more seconds and 1 tick needs
        // none.
        RunGameSeconds(float(ticks - 1));
    }
    std::vector<Raise> raises;
};

void ExpectRaises(const std::vector<Raise>& actual, const std::vector<Raise>& expected) {
    // This fatal check leaves the helper when the sizes differ, which keeps the index below within
    // both lists.
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].event, expected[i].event) << i;
        EXPECT_EQ(actual[i].clock, expected[i].clock) << i;
        EXPECT_EQ(actual[i].timeOfDay, expected[i].timeOfDay) << i;
        // One second is about 2e-5 of the day's progress and 3.1e-5 of the night's, so the
        // tolerance absorbs float rounding while the clock string pins the exact second.
        EXPECT_NEAR(actual[i].progress, expected[i].progress, 1e-4f) << i;
    }
}

struct TickCase {
    const char* name;
    DateTime start;
    int ticks;
    std::vector<Raise> expected;
    // GoogleTest then names the case in its messages instead of dumping the bytes of the struct.
    friend void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }
};

// Times made here share one date, so the cases differ only in the time of day; the midnight case
// spells out the next date itself.
DateTime At(int hour, int minute, int second) {
    return DateTime::FromCivil(2026, 3, 14, hour, minute, second);
}
std::string On(int hour, int minute, int second) {
    return At(hour, minute, second).ToIsoString();
}
constexpr TimeOfDays DAY = TimeOfDays::DAY;
constexpr TimeOfDays NIGHT = TimeOfDays::NIGHT;

class TimeCycleTickTest : public TimeCycleTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TimeCycleTickTest, RaisesTheChangesAndTicksOfTheTable) {
    const TickCase& c = GetParam();
    AddClock(c.start);
    RunTicks(c.ticks);
    ExpectRaises(raises, c.expected);
}

// By day, progress is the seconds since 06:00 over 50400: 12:00:01 gives 21601 / 50400. By night
// it is the seconds since 20:00 over 32400: 03:00:01 gives 25201 / 32400. That divisor is 9 hours
// while the night lasts 10, so 05:30 gives 34200 / 32400, above 1. A change comes before the tick
// of the same second and carries progress 0. A first tick by night raises a change but one by day
// does not, even when the clock started at 05:59:59.
INSTANTIATE_TEST_SUITE_P(
    Clock, TimeCycleTickTest,
    ::testing::Values(
        TickCase{"StartAtNoon", At(12, 0, 0), 1, {{"tick", On(12, 0, 1), DAY, 21601.f / 50400}}},
        TickCase{"StartAtThreeAtNight",
                 At(3, 0, 0),
                 1,
                 {{"change", On(3, 0, 1), NIGHT, 0}, {"tick", On(3, 0, 1), NIGHT, 25201.f / 32400}}},
        TickCase{"Sunset",
                 At(19, 59, 58),
                 2,
                 {{"tick", On(19, 59, 59), DAY, 50399.f / 50400},
                  {"change", On(20, 0, 0), NIGHT, 0},
                  {"tick", On(20, 0, 0), NIGHT, 0}}},
        TickCase{"LastHourOfTheNightPassesOne",
                 At(5, 29, 59),
                 1,
                 {{"change", On(5, 30, 0), NIGHT, 0}, {"tick", On(5, 30, 0), NIGHT, 34200.f / 32400}}},
        TickCase{"Sunrise",
                 At(5, 59, 58),
                 2,
                 {{"change", On(5, 59, 59), NIGHT, 0},
                  {"tick", On(5, 59, 59), NIGHT, 35999.f / 32400},
                  {"change", On(6, 0, 0), DAY, 0},
                  {"tick", On(6, 0, 0), DAY, 0}}},
        TickCase{"SixIsDay", At(5, 59, 59), 1, {{"tick", On(6, 0, 0), DAY, 0}}},
        TickCase{"MidnightIsFourHoursIntoTheNight",
                 At(23, 59, 59),
                 1,
                 {{"change", DateTime::FromCivil(2026, 3, 15).ToIsoString(), NIGHT, 0},
                  {"tick", DateTime::FromCivil(2026, 3, 15).ToIsoString(), NIGHT, 14400.f / 32400}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeCycleTest, StartsFromTheDeviceClockBeforeItsFirstFrame) {
    TimeCycle& clock = AddClock(At(9, 15, 0));
    // Loading alone does not start the clock; the first frame does, and it also brings the first
    // tick, from 9:15:00 to 9:15:01.
    EXPECT_EQ(clock.State(), TimeState::DISABLED);
    RunFrame();
    EXPECT_EQ(clock.State(), TimeState::RUNNING);
    EXPECT_EQ(clock.CurrentDateTime(), At(9, 15, 1));
}

TEST_F(TimeCycleTest, SixtySecondsPerTickIsAMinutePerSecondOfGameTime) {
    TimeCycle& clock = AddClock(At(12, 0, 0), "_timeScaleSec=\"60\"");
    RunFrame();
    RunGameSeconds(120);
    // 121 ticks of 60 s, one in the first frame and 120 after it, add 2 h 1 min to 12:00.
    EXPECT_EQ(clock.CurrentDateTime(), At(14, 1, 0));
}

TEST_F(TimeCycleTest, TheScaledClockStandsStillWhileTheGameIsPaused) {
    TimeCycle& clock = AddClock(At(12, 0, 0));
    RunFrame();
    Time::SetTimeScale(0);
    // Counted in frames, because game time does not advance at scale 0.
    RunFrames(600);
    EXPECT_EQ(clock.CurrentDateTime(), At(12, 0, 1));
    // The time scale is static state, not part of this clock, so it is put back for the tests that
    // follow.
    Time::SetTimeScale(1);
}

TEST_F(TimeCycleTest, RealTimeJumpsToTheDeviceClockAndTheScaledClockGoesOnFromThere) {
    TimeCycle& clock = AddClock(At(12, 0, 0));
    RunFrame();
    SetClock(At(21, 30, 0));
    clock.SetRealTime(true);
    // Drops the tick of 12:00:01, so that only raises made in real time are compared.
    raises.clear();
    RunGameSeconds(1);
    // A real-time tick shows the device clock itself, with no second added; 21:30 is 5400 s past
    // 20:00.
    ExpectRaises(raises,
                 {{"change", On(21, 30, 0), NIGHT, 0}, {"tick", On(21, 30, 0), NIGHT, 5400.f / 32400}});
    clock.SetRealTime(false);
    RunGameSeconds(1);
    EXPECT_EQ(clock.CurrentDateTime(), At(21, 30, 1));
}

TEST_F(TimeCycleTest, StopEndsTheTicksAfterAtMostOneWaitAndKeepsTheTime) {
    TimeCycle& clock = AddClock(At(12, 0, 0));
    RunTicks(3);
    clock.StopTimeCycle();
    RunGameSeconds(5);
    EXPECT_EQ(clock.CurrentDateTime(), At(12, 0, 3));
    // The waiting task must have ended as well, not just ceased to move the clock.
    EXPECT_EQ(clock.RunningTaskCount(), 0);
}

TEST_F(TimeCycleTest, StartingAgainWhileATickWaitsKeepsOneTickPerWait) {
    TimeCycle& clock = AddClock(At(12, 0, 0));
    RunFrame();
    clock.StopTimeCycle();
    clock.StartTimeCycle(); // ticks at once: 12:00:02
    RunGameSeconds(3);
    // 12:00:02 plus 3 ticks; a wait left over from before the stop would add ticks of its own and
    // overshoot.
    EXPECT_EQ(clock.CurrentDateTime(), At(12, 0, 5));
    clock.StartTimeCycle();
    RunGameSeconds(2);
    // Starting a running clock also ticks at once: 12:00:05 plus 1, then 2 waits.
    EXPECT_EQ(clock.CurrentDateTime(), At(12, 0, 8));
}
} // namespace
