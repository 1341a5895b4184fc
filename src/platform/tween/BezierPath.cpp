#include "platform/tween/BezierPath.h"

#include <algorithm>

BezierPath::BezierPath(Vec3 start, Vec3 endControl, Vec3 startControl, Vec3 end)
    : _start(start), _startControl(startControl), _endControl(endControl), _end(end) {
    Vec3 previous = _start;
    for (int i = 1; i <= Steps; ++i) {
        Vec3 point = PointAtParameter(float(i) / Steps);
        _arcLengths[i] = _arcLengths[i - 1] + Vec3::Distance(previous, point);
        previous = point;
    }
}

Vec3 BezierPath::PointAt(float fraction) const {
    if (fraction <= 0 || Length() <= 0) return _start;
    if (fraction >= 1) return _end;
    const float target = fraction * Length();
    // The first step whose end lies beyond the target; its start lies at or before it.
    const auto upper = std::upper_bound(_arcLengths.begin() + 1, _arcLengths.end(), target);
    if (upper == _arcLengths.end()) return _end;
    const int step = int(upper - _arcLengths.begin()) - 1;
    const float within = (target - _arcLengths[step]) / (*upper - _arcLengths[step]);
    return PointAtParameter((float(step) + within) / Steps);
}

Vec3 BezierPath::PointAtParameter(float t) const {
    // De Casteljau's construction: exact where points coincide, unlike the expanded polynomial.
    const Vec3 a = Vec3::Lerp(_start, _startControl, t), b = Vec3::Lerp(_startControl, _endControl, t),
               c = Vec3::Lerp(_endControl, _end, t);
    const Vec3 ab = Vec3::Lerp(a, b, t), bc = Vec3::Lerp(b, c, t);
    return Vec3::Lerp(ab, bc, t);
}
