/*
 * Computes a smooth pseudo-random value for a 3D point without any mutable state, so equal inputs
 * give equal results. GetNoise finds the skewed lattice cell around the point, picks the
 * tetrahedron inside it, and adds the contributions of that tetrahedron's four corners. Each
 * corner gets its gradient by hashing its cell coordinates through the permutation table.
 */
#include "playfield/effects/Noise.h"

#include <array>

namespace Util {
namespace {
constexpr int grad3[12][3] = {{1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                              {1, 0, -1}, {-1, 0, -1}, {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1}};

constexpr std::array<int, 256> p = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The table is stored twice in a row so that nested look-ups need no wrapping: the largest index
// is 255 + 1 + 255 = 511.
constexpr std::array<int, 512> perm = [] {
    std::array<int, 512> a{};
    for (int i = 0; i < 512; ++i)
        a[std::size_t(i)] = p[std::size_t(i & 255)];
    return a;
}();

int Perm(int i) {
    return perm[std::size_t(i)];
}

// One corner's share, fading with the fourth power of t. It is zero once the squared distance
// passes 0.6, which also keeps a negative t from being squared into a positive weight.
double Corner(double x, double y, double z, int gi) {
    double t = 0.6 - x * x - y * y - z * z;
    if (t < 0) return 0;
    t *= t;
    return t * t * Noise::dot(grad3[gi], x, y, z);
}
} // namespace

float Noise::GetNoise(double xin, double yin, double zin) {
    const double F3 = 1.0 / 3.0, G3 = 1.0 / 6.0;
    // Skewing turns the tetrahedra's lattice into unit cubes, so plain flooring finds the cell.
    // For (1.2, 0.5, 0.1), s is 0.6 and the cell is (1, 1, 0); t is then 1/3 and the offsets are
    // about (0.53, -0.17, 0.43).
    double s = (xin + yin + zin) * F3;
    int i = fastfloor(xin + s), j = fastfloor(yin + s), k = fastfloor(zin + s);
    double t = (i + j + k) * G3;
    double x0 = xin - (i - t), y0 = yin - (j - t), z0 = zin - (k - t);
    int i1, j1, k1, i2, j2, k2;
    // The order of the offsets selects the tetrahedron: step first along the largest axis, then
    // along the second largest. The offsets (0.53, -0.17, 0.43) step along x, then z, giving (1,
    // 0, 0) and (1, 0, 1).
    if (x0 >= y0) {
        if (y0 >= z0)
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        else if (x0 >= z0)
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        else
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
    } else {
        if (y0 < z0)
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        else if (x0 < z0)
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        else
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
    }
    double x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
    double x2 = x0 - i2 + 2 * G3, y2 = y0 - j2 + 2 * G3, z2 = z0 - k2 + 2 * G3;
    double x3 = x0 - 1 + 3 * G3, y3 = y0 - 1 + 3 * G3, z3 = z0 - 1 + 3 * G3;
    // The mask also maps negative cells into the table, -1 becoming 255, and makes the pattern of
    // gradients repeat every 256 cells.
    int ii = i & 255, jj = j & 255, kk = k & 255;
    int gi0 = Perm(ii + Perm(jj + Perm(kk))) % 12;
    int gi1 = Perm(ii + i1 + Perm(jj + j1 + Perm(kk + k1))) % 12;
    int gi2 = Perm(ii + i2 + Perm(jj + j2 + Perm(kk + k2))) % 12;
    int gi3 = Perm(ii + 1 + Perm(jj + 1 + Perm(kk + 1))) % 12;
    double sum =
        Corner(x0, y0, z0, gi0) + Corner(x1, y1, z1, gi1) + Corner(x2, y2, z2, gi2) + Corner(x3, y3, z3, gi3);
    // A sum of 0 lands on 0.5 and a sum of 1/32 on 1; no clamp follows.
    return (float(sum) * 32 + 1) / 2;
}
} // namespace Util
