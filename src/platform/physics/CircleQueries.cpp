#include "platform/physics/detail/CircleQueries.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>

#include "platform/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/ContactRecorder.h"
#include "platform/physics/detail/WorldQueries.h"

namespace detail {
namespace {
// A circle this close to the edge of the query's box might lie outside the broad phase's bounds for
// it (those hold the circle's own box, and float rounding decides at the edge); the broad phase
// answers such queries itself.
constexpr float EdgeMargin = 1e-3f;
} // namespace

void CircleQueries::Take(const LayerIndex& layers, LayerMask mask) {
    _circles.clear();
    _mask = mask;
    _valid = true;
    _circlesOnly = true;
    layers.ForEach(mask, [this](const ColliderRecord& r) {
        if (!r.body) return;
        for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
            if (&ColliderOf(*f) != r.collider) continue;
            if (f->GetShape()->GetType() != b2Shape::e_circle) {
                _circlesOnly = false;
                continue;
            }
            const auto& circle = static_cast<const b2CircleShape&>(*f->GetShape());
            const b2Vec2 at = b2Mul(f->GetBody()->GetTransform(), circle.m_p);
            _circles.push_back({at.x, at.y, circle.m_radius, r.collider, r.collider->GetInstanceID()});
        }
    });
    std::sort(_circles.begin(), _circles.end(), [](const Circle& a, const Circle& b) { return a.id < b.id; });
}

void CircleQueries::Forget(const Collider2D& collider) {
    if (!_valid) return;
    const int id = collider.GetInstanceID();
    auto it = std::lower_bound(_circles.begin(), _circles.end(), id,
                               [](const Circle& c, int wanted) { return c.id < wanted; });
    for (; it != _circles.end() && it->id == id; ++it)
        it->collider = nullptr;
}

int CircleQueries::OverlapCircleAll(const b2World& world, const LayerIndex& layers, Vec2 center, float radius,
                                    LayerMask mask, std::vector<Collider2D*>& results) {
    if (!_valid || _mask != mask) Take(layers, mask);
    if (!_circlesOnly) return WorldQueries::OverlapCircleAll(world, center, radius, mask, results);
    results.clear();
    // The broad phase's box for the query, and the test WorldQueries makes for each circle in it.
    const b2Vec2 c(center.x, center.y);
    const b2Vec2 low(center.x - radius, center.y - radius), high(center.x + radius, center.y + radius);
    for (const Circle& circle : _circles) {
        if (!circle.collider) continue;
        const b2Vec2 at(circle.x, circle.y);
        if (b2Distance(at, c) > radius + circle.radius + WorldQueries::OverlapTolerance) continue;
        const bool insideBox = at.x - circle.radius <= high.x - EdgeMargin &&
                               at.x + circle.radius >= low.x + EdgeMargin &&
                               at.y - circle.radius <= high.y - EdgeMargin && at.y + circle.radius >= low.y + EdgeMargin;
        if (!insideBox) return WorldQueries::OverlapCircleAll(world, center, radius, mask, results);
        if (results.empty() || results.back() != circle.collider) results.push_back(circle.collider);
    }
    return int(results.size());
}

} // namespace detail
