#pragma once
// The four world corners of the camera's view at one moment. A value: every notification and every
// read hands out its own copy, so a listener may keep it.
#include "platform/base/Math.h"

template <class T>
class TypeBuilder;

struct CameraBorders {
    Vec2 upperRightCorner;
    Vec2 upperLeftCorner;
    Vec2 lowerLeftCorner;
    Vec2 lowerRightCorner;

    CameraBorders() = default;
    CameraBorders(Vec2 upperRight, Vec2 upperLeft, Vec2 lowerLeft, Vec2 lowerRight)
        : upperRightCorner(upperRight), upperLeftCorner(upperLeft), lowerLeftCorner(lowerLeft),
          lowerRightCorner(lowerRight) {}

    static void Reflect(TypeBuilder<CameraBorders>& t);
};
