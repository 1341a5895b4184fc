#pragma once
// Cosines and sines of many float angles at once, for particle bursts. Each is worked out in double
// and rounded once, so it is within an ulp of the exact value and the same on every machine, and the
// work is a loop of plain arithmetic that the compiler vectorises.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace detail {
// The angles go in blocks of this many; a count of whole blocks takes no padded copy of the rest.
constexpr int TurnBlock = 8;
// Below this the reduction by the nearest quarter turn loses nothing a float can hold; a larger
// angle goes to the library.
constexpr double MaxReducedAngle = 1 << 16;

// cosines[i] = cos(angles[i]) and sines[i] = sin(angles[i]) for i below n, angles in radians; the
// three arrays are apart.
void Turns(const float* angles, float* cosines, float* sines, int n);

// The loop of Turns over `blocks` whole blocks, inline so that a caller's vectorised code takes it in
// without a call. Returns how many of the angles are beyond the reduction or NaN: their results are
// left to Turns.
inline int TurnWholeBlocks(const float* __restrict angles, float* __restrict cosines, float* __restrict sines,
                           int blocks) {
    // std::bit_cast, which the web build's library lacks.
    const auto bitsOf = [](double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        return bits;
    };
    const auto fromBits = [](std::uint64_t bits) {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    };
    const int n = blocks * TurnBlock;
    constexpr double Round = 0x1.8p52; // adding and taking it away rounds to an integer
    constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
    constexpr double QuarterHigh = 0x1.921fb544p0, QuarterLow = 0x1.0b4611a626331p-34; // pi / 2 in two parts
    int beyond = 0;
    for (int i = 0; i < n; ++i) {
        const double x = angles[i];
        beyond += !(std::fabs(angles[i]) <= MaxReducedAngle);
        // The nearest quarter turn k, also in the low bits of `shifted` (k modulo 4, negative k too).
        const double shifted = x * TwoOverPi + Round;
        const double k = shifted - Round;
        const double r = (x - k * QuarterHigh) - k * QuarterLow; // within an eighth turn of zero
        const double r2 = r * r;
        // Taylor series: the first term left out is below 3e-9 of the result there. The sine as a
        // product keeps the sign of a zero angle.
        const double sine =
            r * (1 + r2 * (-1. / 6 + r2 * (1. / 120 + r2 * (-1. / 5040 + r2 * (1. / 362880)))));
        const double cosine =
            1 + r2 * (-0.5 + r2 * (1. / 24 + r2 * (-1. / 720 + r2 * (1. / 40320 + r2 * (-1. / 3628800)))));
        // The quarter k modulo 4 picks: an odd one swaps the two, the cosine turns negative in the
        // second and third, the sine in the third and fourth. Done on the bits, so no branch.
        const std::uint64_t quarter = bitsOf(shifted);
        const std::uint64_t swap = 0 - (quarter & 1);
        const std::uint64_t sineBits = bitsOf(sine);
        const std::uint64_t cosineBits = bitsOf(cosine);
        const std::uint64_t c = ((cosineBits & ~swap) | (sineBits & swap)) ^ (((quarter + 1) & 2) << 62);
        const std::uint64_t s = ((sineBits & ~swap) | (cosineBits & swap)) ^ ((quarter & 2) << 62);
        cosines[i] = float(fromBits(c));
        sines[i] = float(fromBits(s));
    }
    return beyond;
}
} // namespace detail
