#pragma once
// The real time between frames, from a tick counter. A stall (a dragged window, a breakpoint) counts
// as at most MaxDelta seconds, so the physics does not leap; a pause in the frames (the window was
// minimised) is skipped with Restart, so game time goes on where it stopped.
#include <cstdint>

class FrameClock {
public:
    static constexpr float MaxDelta = 0.1f;

    FrameClock(std::uint64_t ticksPerSecond, std::uint64_t startTicks);
    // Seconds since the previous call (or the start), from 0 to MaxDelta.
    float Next(std::uint64_t nowTicks);
    // The next frame counts from `nowTicks`: the time since the last one is left out.
    void Restart(std::uint64_t nowTicks) { _last = nowTicks; }

private:
    std::uint64_t _ticksPerSecond;
    std::uint64_t _last;
};
