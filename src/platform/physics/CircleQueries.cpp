#include "platform/physics/detail/CircleQueries.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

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
// Points and specks still get cells of some size; the grid widens them if the sky is broad.
constexpr float MinCell = 1e-3f;
constexpr std::size_t FirstRoom = 256;

// The test WorldQueries makes for each circle the broad phase finds, failed.
bool Misses(float x, float y, float circleRadius, b2Vec2 center, float radius) {
    return b2Distance(b2Vec2(x, y), center) > radius + circleRadius + WorldQueries::OverlapTolerance;
}
} // namespace

void CircleQueries::Take(const LayerIndex& layers, LayerMask mask) {
    _circles.clear();
    // Room to spare, so that a sky that grows a little allocates nothing here.
    const std::size_t room = std::bit_ceil(std::max(layers.Count(mask), FirstRoom));
    if (_circles.capacity() < room) {
        _circles.reserve(room);
        _grid.Reserve(room);
        _hits.reserve((room + 63) / 64);
    }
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
    if (!_circlesOnly) { // the broad phase answers
        _circles.clear();
        return;
    }
    std::sort(_circles.begin(), _circles.end(), [](const Circle& a, const Circle& b) { return a.id < b.id; });
    _hits.assign((_circles.size() + 63) / 64, 0);
    // Cells about a circle across: a query then looks at few more circles than it finds.
    float sum = 0;
    int counted = 0;
    for (const Circle& c : _circles)
        if (std::isfinite(c.radius)) sum += c.radius, ++counted;
    const float across = counted ? 2 * sum / float(counted) : 1;
    _grid.Build(_circles, across > MinCell ? across : MinCell);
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
    const b2Vec2 c(center.x, center.y);
    _grid.ForEachNear(c.x, c.y, radius + WorldQueries::OverlapTolerance, [&](const CircleGrid::Entry& e) {
        if (!Misses(e.x, e.y, e.radius, c, radius)) _hits[e.index / 64] |= std::uint64_t(1) << (e.index % 64);
    });
    // The circles that pass, in the list's order, under the rest of the test WorldQueries makes for
    // each circle in the broad phase's box for the query.
    const b2Vec2 low(center.x - radius, center.y - radius), high(center.x + radius, center.y + radius);
    for (std::size_t word = 0; word < _hits.size(); ++word) {
        for (std::uint64_t bits = std::exchange(_hits[word], 0); bits; bits &= bits - 1) {
            const Circle& circle = _circles[word * 64 + std::size_t(std::countr_zero(bits))];
            if (!circle.collider) continue;
            const bool insideBox = circle.x - circle.radius <= high.x - EdgeMargin &&
                                   circle.x + circle.radius >= low.x + EdgeMargin &&
                                   circle.y - circle.radius <= high.y - EdgeMargin &&
                                   circle.y + circle.radius >= low.y + EdgeMargin;
            if (!insideBox) {
                std::fill(_hits.begin() + std::ptrdiff_t(word), _hits.end(), 0);
                return WorldQueries::OverlapCircleAll(world, center, radius, mask, results);
            }
            if (results.empty() || results.back() != circle.collider) results.push_back(circle.collider);
        }
    }
    return int(results.size());
}

} // namespace detail
