#pragma once
// Cosines and sines of many float angles at once, for particle bursts. Each is worked out in double
// and rounded once, so it is within an ulp of the exact value and the same on every machine, and the
// work is a loop of plain arithmetic that the compiler vectorises.

namespace detail {
// The angles go in blocks of this many; a count of whole blocks takes no padded copy of the rest.
constexpr int TurnBlock = 8;
// cosines[i] = cos(angles[i]) and sines[i] = sin(angles[i]) for i below n, angles in radians; the
// three arrays are apart.
void Turns(const float* angles, float* cosines, float* sines, int n);
} // namespace detail
