#pragma once
// The game's sound effects, each synthesised from a fixed seed: the same samples on every build.
#include <span>
#include <string>
#include <vector>

constexpr int SampleRate = 44100;

struct Recipe {
    std::string fileName;
    std::vector<float> (*make)();
};

std::span<const Recipe> Recipes();
