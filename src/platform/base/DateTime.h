#pragma once
// Local date and time as 100-nanosecond ticks since 00:00 on 1 January of year 1 (proleptic
// Gregorian), with the calendar arithmetic the game needs, and the replaceable device clock.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct DateTime {
    std::int64_t ticks = 0;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    // The last tick of year 9999: the latest date the calendar and the stored time stamps hold.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // The local date and time `unixSeconds` after 1970-01-01 UTC, held within years 1 to 9999.
    static DateTime FromUnixTime(std::int64_t unixSeconds, int millisecond = 0);
    // Held within years 1 to 9999.
    DateTime Clamped() const { return {ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks}; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int((ticks % TicksPerDay) / (TicksPerSecond * 3600)); }
    int Minute() const { return int((ticks % (TicksPerSecond * 3600)) / (TicksPerSecond * 60)); }
    int Second() const { return int((ticks % (TicksPerSecond * 60)) / TicksPerSecond); }
    int Millisecond() const { return int((ticks % TicksPerSecond) / 10'000); }
    int DayOfYear() const; // 1 based
    int DayOfWeek() const; // 0 Sunday .. 6 Saturday
    double TimeOfDaySeconds() const { return double(ticks % TicksPerDay) / TicksPerSecond; }
    DateTime AddSeconds(double seconds) const { return {ticks + std::int64_t(seconds * TicksPerSecond)}; }
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;
    // Short date and long time in the user's locale ("%x %X").
    std::string ToLocaleString() const;
    // "YYYY-MM-DDTHH:MM:SS", the fraction of the second dropped.
    std::string ToIsoString() const;
    // Reads "YYYY-MM-DDTHH:MM:SS" (years 1 to 9999, a real calendar date); false leaves `out` alone.
    static bool TryParseIso(std::string_view text, DateTime& out);
};

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual DateTime Now() const = 0;
};

class SystemClock final : public DeviceClock {
public:
    DateTime Now() const override;
};

class FixedClock final : public DeviceClock {
public:
    explicit FixedClock(DateTime now) : now(now) {}
    DateTime Now() const override { return now; }
    DateTime now;
};

// A set time that runs on with the engine's unscaled frame time from the moment it is made: the
// device clock of headless runs that start at a chosen date.
class RunningClock final : public DeviceClock {
public:
    explicit RunningClock(DateTime start);
    DateTime Now() const override;

private:
    DateTime _start;
    double _realtimeAtStart;
};

// Whatever the device clock says, the game sees a date within years 1 to 9999.
class Clock {
public:
    static DateTime Now() { return Current().Now().Clamped(); }
    static void Set(std::unique_ptr<DeviceClock> clock);
    static const DeviceClock& Current();
};
