#include "platform/render/detail/Turns.h"

#include <algorithm>
#include <cmath>

#include "platform/base/detail/WideVectors.h"

namespace {
// Whole blocks, a wide vector of floats each, so the loops have no one-at-a-time remainder.
constexpr int Block = detail::TurnBlock;

// The whole blocks' loop, built for wide vectors too.
BS_WIDE_VECTORS int TurnAll(const float* __restrict angles, float* __restrict cosines,
                            float* __restrict sines, int blocks) {
    return detail::TurnWholeBlocks(angles, cosines, sines, blocks);
}

void TurnBlocks(const float* angles, float* cosines, float* sines, int blocks) {
    if (TurnAll(angles, cosines, sines, blocks) == 0) return;
    for (int i = 0; i < blocks * Block; ++i)
        if (!(std::fabs(angles[i]) <= detail::MaxReducedAngle)) { // NaN too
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
