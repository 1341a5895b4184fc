#pragma once
// The overlap queries on a Box2D world: the collider found at a point and those touching a circle,
// both on the layers of a mask, answered in instance-id order.
#include <box2d/box2d.h>

#include <vector>

#include "platform/base/LayerMask.h"
#include "platform/base/Math.h"

class Collider2D;

namespace detail {

class WorldQueries {
public:
    // Touching counts as overlapping; this absorbs float noise at the rim.
    static constexpr float OverlapTolerance = 1e-5f;

    // The one with the lowest instance id when several contain the point.
    static Collider2D* OverlapPoint(const b2World& world, Vec2 point, LayerMask mask);
    static int OverlapCircleAll(const b2World& world, Vec2 center, float radius, LayerMask mask,
                                std::vector<Collider2D*>& results);
};

} // namespace detail
