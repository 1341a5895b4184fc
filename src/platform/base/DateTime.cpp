/*
 * Converts between tick counts, civil dates, text and Unix seconds, and holds the one device clock
 * that can be swapped at run time. Building a date goes through DaysFromCivil, and reading its
 * year, month or day goes back through CivilFromDays, so the two must stay exact inverses. System
 * time passes from SystemClock through FromUnixTime, which applies the local time zone, into
 * FromCivil, and is clamped last.
 */
#include "platform/base/DateTime.h"

#include <clocale>
#include <cstdio>
#include <ctime>

#include "platform/base/Time.h"

namespace {
// Days from 1 January of year 1 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the very end and one formula covers the
    // month lengths. For 0001-01-01 this gives y 0, doy 306 and doe 306, and 306 - 719468 + 719162
    // = 0.
    y -= m <= 2;
    // Rounds down for negative years too; plain division would put year -1 in era 0 and leave yoe
    // negative.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468 + 719162; // 719162 days from 0001-01-01 to 1970-01-01
}

struct Civil {
    int year;
    unsigned month, day;
};

Civil CivilFromDays(std::int64_t days) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = std::int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so they add one back. Day 0 has
    // doy 306, mp 10, day 1 and month 1, and its year goes from 0 to 1.
    return {int(y + (m <= 2)), m, d};
}

std::unique_ptr<DeviceClock>& CurrentClock() {
    // Made on first use, so code that runs during static initialization can already ask for the
    // time.
    static std::unique_ptr<DeviceClock> clock = std::make_unique<SystemClock>();
    return clock;
}
} // namespace

// A day past the end of its month carries into the next: 31 April gives 1 May. TryParseIso relies
// on this.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    std::int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));
    std::int64_t secs = days * 86'400 + hour * 3600 + minute * 60 + second;
    return {secs * TicksPerSecond + std::int64_t(millisecond) * 10'000};
}

int DateTime::Year() const {
    return CivilFromDays(ticks / TicksPerDay).year;
}
int DateTime::Month() const {
    return int(CivilFromDays(ticks / TicksPerDay).month);
}
int DateTime::Day() const {
    return int(CivilFromDays(ticks / TicksPerDay).day);
}

int DateTime::DayOfYear() const {
    std::int64_t days = ticks / TicksPerDay;
    return int(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
    return int((ticks / TicksPerDay + 1) % 7);
} // 0001-01-01 was a Monday

std::string DateTime::ToLocaleString() const {
    std::tm tm{};
    tm.tm_year = Year() - 1900;
    tm.tm_mon = Month() - 1;
    tm.tm_mday = Day();
    tm.tm_hour = Hour();
    tm.tm_min = Minute();
    tm.tm_sec = Second();
    tm.tm_wday = DayOfWeek();
    tm.tm_yday = DayOfYear() - 1;
    // Runs on the first call only. It changes just the time category, because the fallbacks in
    // FloatChars.cpp need numbers to keep '.' as their decimal point.
    static const bool localeSet = std::setlocale(LC_TIME, "") != nullptr;
    (void)localeSet;
    char buffer[128];
    std::size_t n = std::strftime(buffer, sizeof buffer, "%x %X", &tm);
    return std::string(buffer, n);
}

std::string DateTime::ToIsoString() const {
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(),
                          Hour(), Minute(), Second());
    return std::string(buffer, std::size_t(n));
}

bool DateTime::TryParseIso(std::string_view text, DateTime& out) {
    static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != shape.size()) return false;
    int fields[6] = {};
    int field = 0;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] != 'd') {
            if (text[i] != shape[i]) return false;
            ++field;
        } else if (text[i] < '0' || text[i] > '9') {
            return false;
        } else {
            fields[field] = fields[field] * 10 + (text[i] - '0');
        }
    }
    const auto [year, month, day, hour, minute, second] = fields;
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return false;
    const DateTime date = FromCivil(year, month, day, hour, minute, second);
    // Day() is at most 31, so this also refuses days 32 to 99, which the range checks above let
    // through.
    if (date.Day() != day) return false; // 31 April, 29 February of a common year
    out = date;
    return true;
}

DateTime DateTime::FromUnixTime(std::int64_t unixSeconds, int millisecond) {
    // A day beyond either end, so that any time zone still lands outside and is clamped.
    constexpr std::int64_t FirstSecond = -62'135'596'800 - 86'400, LastSecond = 253'402'300'799 + 86'400;
    if (unixSeconds < FirstSecond) return {0};
    if (unixSeconds > LastSecond) return {MaxTicks};
    const std::time_t t = std::time_t(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {unixSeconds < 0 ? 0 : MaxTicks};
    return FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec, millisecond)
        .Clamped();
}

DateTime SystemClock::Now() const {
    // Not std::chrono::system_clock: its nanoseconds since 1970 wrap in 2262.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return DateTime::FromUnixTime(now.tv_sec, int(now.tv_nsec / 1'000'000));
}

RunningClock::RunningClock(DateTime start) : _start(start), _realtimeAtStart(Time::RealtimeAsDouble()) {}

DateTime RunningClock::Now() const {
    return _start.AddSeconds(Time::RealtimeAsDouble() - _realtimeAtStart);
}

// Destroys the previous clock, so a reference from Current must not be kept across this call. The
// new clock must not be null, since Current dereferences it.
void Clock::Set(std::unique_ptr<DeviceClock> clock) {
    CurrentClock() = std::move(clock);
}

const DeviceClock& Clock::Current() {
    return *CurrentClock();
}
