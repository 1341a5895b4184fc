#pragma once
// The three depth layers of a cloud, drawn uniformly: nearer clouds are larger, faster and drawn
// over farther ones. Sets the object's scale, its body's velocity (the base velocity times the
// layer's factor) and its renderer's sorting order.
#include "platform/base/Math.h"

class SceneObject;

struct CloudDepthLayer {
    // A cloud's base speed along its border's inward direction, before the layer's factor.
    static constexpr float DriftSpeed = 0.5f;

    float scale;
    float velocityFactor;
    int sortingOrder;

    static const CloudDepthLayer& Random();
    void ApplyTo(SceneObject& cloud, Vec2 baseVelocity) const;
};
