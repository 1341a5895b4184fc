#pragma once
// Circle overlap queries answered from a list of the circle fixtures on the mask's layers, taken
// once and kept, with a grid over it, while no body moves and no collider is built, rebuilt or
// reshaped: a chain of explosions asks hundreds of times in one frame, and each walk of the broad
// phase would visit half the sky. The answers are WorldQueries::OverlapCircleAll's; where the list
// cannot be sure of one (other shapes on the layers, a circle at the very edge of the query's box)
// that query goes to it instead.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/base/LayerMask.h"
#include "platform/base/Math.h"
#include "platform/physics/detail/CircleGrid.h"
#include "platform/physics/detail/LayerIndex.h"

class Collider2D;

namespace detail {

class CircleQueries {
public:
    int OverlapCircleAll(const b2World& world, const LayerIndex& layers, Vec2 center, float radius,
                         LayerMask mask, std::vector<Collider2D*>& results);
    // Bodies moved, or fixtures came, went or changed shape.
    void Invalidate() { _valid = false; }
    // A collider on `layer` moved, came or changed shape: only a list that holds the layer is out of date.
    void Invalidate(int layer) {
        if (_mask.Contains(layer)) _valid = false;
    }
    // The collider's fixtures are about to go; the others stay as they are.
    void Forget(const Collider2D& collider);

private:
    struct Circle {
        float x, y, radius;
        Collider2D* collider;
        int id;
    };
    void Take(const LayerIndex& layers, LayerMask mask);

    std::vector<Circle> _circles;     // by instance id
    CircleGrid _grid;                 // over _circles
    std::vector<std::uint64_t> _hits; // a bit per circle, set while a query gathers them
    LayerMask _mask;
    bool _valid = false;
    bool _circlesOnly = false;
};

} // namespace detail
