#pragma once
// A cubic Bezier curve placed by fraction of its length. The four points come in the tween engine's
// order: start, end control, start control, end; the curve runs start → start control → end control
// → end. The length is measured on `Steps` equal steps of the curve parameter; a fraction of the
// length is turned into a parameter by linear interpolation between those steps, and the point is
// the curve's point at that parameter. Fractions of 1 or more give the end, 0 or less the start.
#include <array>

#include "platform/base/Math.h"

class BezierPath {
public:
    static constexpr int Steps = 20;

    BezierPath() = default; // all four points at the origin
    BezierPath(Vec3 start, Vec3 endControl, Vec3 startControl, Vec3 end);

    Vec3 PointAt(float fraction) const;
    float Length() const { return _arcLengths[Steps]; }

private:
    Vec3 PointAtParameter(float t) const;

    Vec3 _start, _startControl, _endControl, _end;
    // Length of the curve from the start to parameter i / Steps.
    std::array<float, Steps + 1> _arcLengths{};
};
