/*
 * Validates one save slot and turns its played time and time stamp into display text.
 * PlayerData::Problem calls the check for each slot present and puts the save number in front of
 * its message, so the texts here name only the field. The check stops at the first fault.
 */
#include "data/PlayerDataManifest.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/base/DateTime.h"

namespace {
// At least two digits, a minus sign in front of negative numbers.
std::string TwoDigits(std::int64_t n) {
    // The sign comes off before padding and goes back last, so -5 becomes "-05" and not "-5".
    std::string digits = std::to_string(std::llabs(n));
    if (digits.size() < 2) digits.insert(0, "0");
    return n < 0 ? "-" + digits : digits;
}
} // namespace

std::string PlayerDataManifest::Problem() const {
    auto outside = [](const char* what, auto value, auto min, auto max) {
        std::ostringstream text;
        text << what << ' ' << value << " is outside " << min << " to " << max;
        return text.str();
    };
    // Walks pointers because a braced list of the strings themselves would copy all four.
    for (const std::string* text : {&_title, &_description, &_coverImageUrl, &_fileName})
        if (text->size() > MaxTextLength) return "a text of " + std::to_string(text->size()) + " characters";
    // A new slot holds 0 here, so it fails until a save number is set.
    if (_saveNumber < 1 || _saveNumber > MaxSaveNumber)
        return outside("save number", _saveNumber, 1, MaxSaveNumber);
    if (_level < 1 || _level > MaxLevel) return outside("level", _level, 1, MaxLevel);
    // NaN compares false with both limits and would pass without the isfinite test.
    if (!std::isfinite(_experience) || _experience < 0 || _experience > MaxExperience)
        return outside("experience", _experience, 0.f, MaxExperience);
    if (_balloonCount < 0 || _balloonCount > MaxBalloonCount)
        return outside("balloon count", _balloonCount, 0, MaxBalloonCount);
    if (_totalPlayedTime < 0 || _totalPlayedTime > MaxTotalPlayedTime)
        return outside("played time", _totalPlayedTime, 0, MaxTotalPlayedTime);
    if (_lastModifiedTimestamp < 0 || _lastModifiedTimestamp > MaxTimestamp)
        return outside("time stamp", _lastModifiedTimestamp, 0, MaxTimestamp);
    return {};
}

std::string PlayerDataManifest::FormattedTotalPlayedTime() const {
    // The components of a time span: truncated towards zero, hours within the day.
    const std::int64_t totalSeconds = _totalPlayedTime / 1000;
    // Worked example: 8,100,000 ms is 8100 s, which gives 0 seconds, 15 minutes (135 % 60) and 2
    // hours, shown as "02h:15m".
    const std::int64_t seconds = totalSeconds % 60;
    const std::int64_t minutes = totalSeconds / 60 % 60;
    const std::int64_t hours = totalSeconds / 3600 % 24;
    if (hours <= 0) return TwoDigits(minutes) + "m:" + TwoDigits(seconds) + "s";
    return TwoDigits(hours) + "h:" + TwoDigits(minutes) + "m";
}

// Makes no exception for 0, the mark of a slot never stored; a caller wanting other text must test
// for it first.
std::string PlayerDataManifest::FormattedLastModifiedTimestamp() const {
    return DateTime{_lastModifiedTimestamp}.ToLocaleString();
}
