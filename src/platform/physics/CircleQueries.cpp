#include "platform/physics/detail/CircleQueries.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/base/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/ContactRecorder.h"
#include "platform/physics/detail/WorldQueries.h"

namespace detail {
namespace {
// A circle this close to the edge of the query's box might lie outside the broad phase's bounds for
// it (those hold the circle's own box, and float rounding decides at the edge); the broad phase
// answers such queries itself.
constexpr float EdgeMargin = 1e-3f;
// Well beyond float rounding, relative to the sizes involved: a hit that much (and the margin) inside
// the rim of the query cannot reach that close to the edge of its box.
constexpr float Rounding = 1e-5f;
// Points and specks still get cells of some size; the grid widens them if the sky is broad.
constexpr float MinCell = 1e-3f;
constexpr std::size_t FirstRoom = 256;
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
        _grid.Strike(std::size_t(it - _circles.begin()));
}

int CircleQueries::OverlapCircleAll(const b2World& world, const LayerIndex& layers, Vec2 center, float radius,
                                    LayerMask mask, std::vector<Collider2D*>& results) {
    if (!_valid || _mask != mask) Take(layers, mask);
    if (!_circlesOnly) return WorldQueries::OverlapCircleAll(world, center, radius, mask, results);
    results.clear();
    const b2Vec2 c(center.x, center.y);
    // The broad phase's box for the query, drawn in by the margin: the rest of the test WorldQueries
    // makes for each circle is that the box holds it.
    const float left = (center.x - radius) + EdgeMargin, right = (center.x + radius) - EdgeMargin;
    const float bottom = (center.y - radius) + EdgeMargin, top = (center.y + radius) - EdgeMargin;
    const float inset = EdgeMargin + WorldQueries::OverlapTolerance +
                        Rounding * (std::abs(center.x) + std::abs(center.y) + 1);
    std::uint64_t* hits = _hits.data();
    std::size_t found = 0;
    bool atEdge = false;
    _grid.ForEachNear(c.x, c.y, radius + WorldQueries::OverlapTolerance, [&](const CircleGrid::Entry& e) {
        // The test WorldQueries makes for each circle the broad phase finds.
        const float reach = radius + e.radius + WorldQueries::OverlapTolerance;
        const float distance = b2Distance(b2Vec2(e.x, e.y), c);
        if (distance > reach) return;
        hits[e.index / 64] |= std::uint64_t(1) << (e.index % 64);
        ++found;
        if (!(distance < reach * (1 - Rounding) - inset))
            atEdge |= !(e.x - e.radius <= right && e.x + e.radius >= left && e.y - e.radius <= top &&
                        e.y + e.radius >= bottom);
    });
    if (atEdge) {
        std::fill(_hits.begin(), _hits.end(), 0);
        return WorldQueries::OverlapCircleAll(world, center, radius, mask, results);
    }
    // Room as pushing them one by one would make it, so that a caller's list soon stops growing.
    if (results.capacity() < found) results.reserve(std::max(found, 2 * results.capacity()));
    results.resize(found);
    // The hits in the list's order.
    Collider2D** out = results.data();
    std::size_t listed = 0;
    Collider2D* last = nullptr;
    for (std::size_t word = 0; word < _hits.size(); ++word)
        for (std::uint64_t bits = std::exchange(hits[word], 0); bits; bits &= bits - 1) {
            Collider2D* collider = _circles[word * 64 + std::size_t(std::countr_zero(bits))].collider;
            // A collider's circles lie side by side in the list; it is listed once.
            if (collider != last) out[listed++] = last = collider;
        }
    results.resize(listed);
    return int(listed);
}

} // namespace detail
