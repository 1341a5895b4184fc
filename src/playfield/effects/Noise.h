#pragma once
// 3D simplex noise mapped to 0..1, on the permutation table of the improved Perlin noise reference.
// All arithmetic is in double precision; only the result is single precision.
namespace Util {

class Noise {
public:
    static float GetNoise(double pX, double pY, double pZ);
    // Truncates towards zero and subtracts 1 for values at or below 0 (so 0 gives -1).
    static int fastfloor(double x) { return x > 0 ? int(x) : int(x) - 1; }
    static double dot(const int g[3], double x, double y, double z) { return g[0] * x + g[1] * y + g[2] * z; }
};

} // namespace Util
