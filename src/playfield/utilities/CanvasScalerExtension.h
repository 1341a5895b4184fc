#pragma once
// Converts a vector in screen pixels back to the units of a canvas that scales with the screen.
#include "platform/base/Math.h"

class CanvasScaler;

class CanvasScalerExtension {
public:
    static Vec3 UnscaleVector(const CanvasScaler& canvasScaler, Vec3 vec);
};
