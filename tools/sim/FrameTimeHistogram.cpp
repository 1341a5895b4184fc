/*
 * Counts frame times in logarithmic bins and reads percentiles back by walking the counts up to a
 * rank.
 */
#include "FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double LowestMs = 1e-3;
}

void FrameTimeHistogram::Add(double milliseconds) {
    int bin = 0;
    // 1 ms is 3 decades above the lowest, so it lands in bin 1 + 240 = 241; Percentile returns
    // that bin as about 1.014 ms.
    if (milliseconds >= LowestMs)
        bin = 1 + int(std::floor(std::log10(milliseconds / LowestMs) * BinsPerDecade));
    _bins[std::size_t(std::clamp(bin, 0, BinCount - 1))] += 1;
    ++_count;
}

double FrameTimeHistogram::Percentile(double fraction) const {
    if (_count == 0) return 0;
    const auto rank = std::uint64_t(std::clamp(fraction, 0.0, 1.0) * double(_count - 1));
    std::uint64_t seen = 0;
    int bin = 0;
    for (; bin < BinCount - 1; ++bin) {
        seen += _bins[std::size_t(bin)];
        if (seen > rank) break;
    }
    if (bin == 0) return 0;
    // The bin's geometric middle.
    return LowestMs * std::pow(10.0, (double(bin - 1) + 0.5) / BinsPerDecade);
}
