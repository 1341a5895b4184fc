/*
 * Turns tick readings into capped frame lengths: at 1000 ticks a second, 16 ticks give 0.016 and
 * 250 give 0.1.
 */
#include "platform/app/FrameClock.h"

#include <algorithm>

FrameClock::FrameClock(std::uint64_t ticksPerSecond, std::uint64_t startTicks)
    : _ticksPerSecond(ticksPerSecond > 0 ? ticksPerSecond : 1), _last(startTicks) {}

float FrameClock::Next(std::uint64_t nowTicks) {
    // The ticks are unsigned, so a reading earlier than the last would wrap to a huge time; it
    // counts as zero.
    const std::uint64_t elapsed = nowTicks > _last ? nowTicks - _last : 0;
    _last = nowTicks;
    return float(std::min(double(elapsed) / double(_ticksPerSecond), double(MaxDelta)));
}
