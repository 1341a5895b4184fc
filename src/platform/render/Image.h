#pragma once
// A captured frame: 8-bit RGBA pixels, rows from the top of the picture down.
#include <cstdint>
#include <vector>

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels; // width * height, top row first

    // In screen pixels: origin at the lower left corner, y grows upwards (as Input reports them).
    Rgba8 PixelAt(int x, int y) const { return pixels[std::size_t((height - 1 - y) * width + x)]; }
};
