#pragma once
// A small seeded noise source (xorshift64*): the same seed gives the same samples on every platform.
#include <cstdint>

class Noise {
public:
    explicit Noise(std::uint64_t seed) : _state(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    // Uniform in [-1, 1).
    float Next() {
        _state ^= _state >> 12;
        _state ^= _state << 25;
        _state ^= _state >> 27;
        std::uint64_t bits = (_state * 0x2545F4914F6CDD1Dull) >> 40; // 24 random bits
        return float(bits) / float(1u << 23) - 1.0f;
    }

private:
    std::uint64_t _state;
};
