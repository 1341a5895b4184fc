#include "platform/render/detail/Turns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/detail/WideVectors.h"

namespace {
// Below this the reduction by the nearest quarter turn loses nothing a float can hold; a larger
// angle goes to the library.
constexpr double MaxAngle = 1 << 16;
// Whole blocks, a wide vector of floats each, so the loops have no one-at-a-time remainder.
constexpr int Block = detail::TurnBlock;

// std::bit_cast, which the web build's library lacks.
std::uint64_t BitsOf(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}
double FromBits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Turns `blocks` whole blocks of angles. Returns how many are beyond the reduction or NaN; their
// results are left to the caller.
BS_WIDE_VECTORS int TurnAll(const float* __restrict angles, float* __restrict cosines,
                            float* __restrict sines, int blocks) {
    const int n = blocks * Block;
    constexpr double Round = 0x1.8p52; // adding and taking it away rounds to an integer
    constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
    constexpr double QuarterHigh = 0x1.921fb544p0, QuarterLow = 0x1.0b4611a626331p-34; // pi / 2 in two parts
    int beyond = 0;
    for (int i = 0; i < n; ++i) {
        const double x = angles[i];
        beyond += !(std::fabs(angles[i]) <= MaxAngle);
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
        const std::uint64_t quarter = BitsOf(shifted);
        const std::uint64_t swap = 0 - (quarter & 1);
        const std::uint64_t sineBits = BitsOf(sine);
        const std::uint64_t cosineBits = BitsOf(cosine);
        const std::uint64_t c = ((cosineBits & ~swap) | (sineBits & swap)) ^ (((quarter + 1) & 2) << 62);
        const std::uint64_t s = ((sineBits & ~swap) | (cosineBits & swap)) ^ ((quarter & 2) << 62);
        cosines[i] = float(FromBits(c));
        sines[i] = float(FromBits(s));
    }
    return beyond;
}

void TurnBlocks(const float* angles, float* cosines, float* sines, int blocks) {
    if (TurnAll(angles, cosines, sines, blocks) == 0) return;
    for (int i = 0; i < blocks * Block; ++i)
        if (!(std::fabs(angles[i]) <= MaxAngle)) { // NaN too
            cosines[i] = std::cos(angles[i]);
            sines[i] = std::sin(angles[i]);
        }
}
} // namespace

void detail::Turns(const float* angles, float* cosines, float* sines, int n) {
    const int whole = std::max(n, 0) / Block, done = whole * Block;
    TurnBlocks(angles, cosines, sines, whole);
    if (n <= done) return;
    // The last few fill a block of their own, padded with zeros.
    float rest[Block] = {}, restCosines[Block], restSines[Block];
    std::copy(angles + done, angles + n, rest);
    TurnBlocks(rest, restCosines, restSines, 1);
    std::copy_n(restCosines, n - done, cosines + done);
    std::copy_n(restSines, n - done, sines + done);
}
