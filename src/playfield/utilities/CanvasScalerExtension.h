#pragma once
// Converts a vector in screen pixels back to the units of a canvas that scales with the screen. The
// factor blends the width and height ratios linearly, (1 - match) * w / refW + match * h / refH, which
// differs from the canvas's own log-space blend whenever the screen's shape is not the reference's.
#include "platform/base/Math.h"

class CanvasScaler;

class CanvasScalerExtension {
public:
    static Vec3 UnscaleVector(const CanvasScaler& canvasScaler, Vec3 vec);
};
