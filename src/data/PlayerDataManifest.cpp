#include "data/PlayerDataManifest.h"

#include <cstdlib>

#include "platform/DateTime.h"

namespace {
// At least two digits, a minus sign in front of negative numbers.
std::string TwoDigits(std::int64_t n) {
    std::string digits = std::to_string(std::llabs(n));
    if (digits.size() < 2) digits.insert(0, "0");
    return n < 0 ? "-" + digits : digits;
}
} // namespace

std::string PlayerDataManifest::FormattedTotalPlayedTime() const {
    // The components of a time span: truncated towards zero, hours within the day.
    const std::int64_t totalSeconds = _totalPlayedTime / 1000;
    const std::int64_t seconds = totalSeconds % 60;
    const std::int64_t minutes = totalSeconds / 60 % 60;
    const std::int64_t hours = totalSeconds / 3600 % 24;
    if (hours <= 0) return TwoDigits(minutes) + "m:" + TwoDigits(seconds) + "s";
    return TwoDigits(hours) + "h:" + TwoDigits(minutes) + "m";
}

std::string PlayerDataManifest::FormattedLastModifiedTimestamp() const {
    return DateTime{_lastModifiedTimestamp}.ToLocaleString();
}
