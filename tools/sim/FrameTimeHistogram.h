#pragma once
// Frame times in fixed logarithmic bins (1 microsecond to 10 seconds, 2.9% wide), so a run of any
// length keeps the same few kilobytes; percentiles come back within half a bin.
#include <array>
#include <cstdint>

class FrameTimeHistogram {
public:
    void Add(double milliseconds);
    // The time below which `fraction` (0 to 1) of the frames fell; 0 before any frame.
    double Percentile(double fraction) const;
    std::uint64_t Count() const { return _count; }

private:
    static constexpr int BinsPerDecade = 80;
    static constexpr int Decades = 7;                            // from 1e-3 ms
    static constexpr int BinCount = BinsPerDecade * Decades + 2; // with one bin below and one above

    std::array<std::uint64_t, BinCount> _bins{};
    std::uint64_t _count = 0;
};
