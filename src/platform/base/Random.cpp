/*
 * Maps 32-bit draws from one shared, replaceable generator onto float and integer ranges.
 */
#include "platform/base/Random.h"

namespace {
std::unique_ptr<RandomSource>& Current() {
    static std::unique_ptr<RandomSource> source =
        std::make_unique<SeededRandomSource>(std::random_device{}());
    return source;
}
} // namespace

RandomSource& Random::Source() {
    return *Current();
}

void Random::SetSource(std::unique_ptr<RandomSource> source) {
    Current() = std::move(source);
}

void Random::SetSeed(std::uint32_t seed) {
    SetSource(std::make_unique<SeededRandomSource>(seed));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // The divisor is 2^32 - 1, so the largest draw gives exactly 1 and the upper end can be
    // reached.
    double u = double(Source().NextU32()) / 4294967295.0;
    return float(minInclusive + (double(maxInclusive) - minInclusive) * u);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the span can exceed int.
    std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
    // Scales without a modulo: for 0 to 10, a draw of 2^31 gives 5.
    return int(minInclusive + std::int64_t((std::uint64_t(Source().NextU32()) * span) >> 32));
}
