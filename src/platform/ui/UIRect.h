#pragma once
// An axis-aligned rectangle in canvas units: origin at the lower left, y up.
#include "platform/base/Math.h"

struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Whether the whole of `inner` lies inside this rectangle (with a small tolerance).
    constexpr bool Encloses(const UIRect& inner, float slack = 0.01f) const {
        return inner.x >= x - slack && inner.y >= y - slack && inner.x + inner.width <= x + width + slack &&
               inner.y + inner.height <= y + height + slack;
    }
    constexpr bool operator==(const UIRect&) const = default;
    static constexpr UIRect FromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
};
