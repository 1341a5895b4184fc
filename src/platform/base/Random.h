#pragma once
// Uniform random numbers from a replaceable source (tests seed it). Float ranges include both ends;
// integer ranges exclude the upper end.
#include <cstdint>
#include <memory>
#include <random>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t NextU32() = 0;
};

class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed) : _engine(seed) {}
    std::uint32_t NextU32() override { return _engine(); }

private:
    std::mt19937 _engine;
};

class Random {
public:
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive); // min when the range is empty
    static float Value() { return Range(0.f, 1.f); }
    static void SetSeed(std::uint32_t seed);
    static void SetSource(std::unique_ptr<RandomSource> source);
    static RandomSource& Source();
};
