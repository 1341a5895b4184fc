/*
 * Turns a collider's local geometry into Box2D fixtures on a given body. The constructor fills one
 * fixture definition from the collider; each shape method then maps its input through the frame,
 * checks it and passes the finished shape to Add. Box2D shapes carry no scale, so it is baked into
 * the coordinates here and a new scale needs new shapes. Bad input is reported through Fault, and
 * the shape is left out or clamped.
 */
#include "platform/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/Format.h"
#include "platform/scene/SceneObject.h"

namespace detail {
namespace {
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

// Comfortably above the area below which Box2D asserts.
constexpr float MinPolygonArea = 1e-5f;
} // namespace

// Writes the counter-clockwise hull to `hull` and returns its size, or 0 when fewer than 3
// distinct corners or too little area remain. AddPolygon relies on that 0 to keep degenerate
// outlines away from b2PolygonShape::Set, which asserts on them.
int ConvexHull(const b2Vec2* points, int count, b2Vec2* hull) {
    b2Vec2 kept[b2_maxPolygonVertices];
    int n = 0;
    // The same weld distance b2PolygonShape::Set uses, so Set does not merge corners that passed
    // here.
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < count && n < b2_maxPolygonVertices; ++i) {
        bool unique = std::none_of(kept, kept + n,
                                   [&](b2Vec2 k) { return b2DistanceSquared(k, points[i]) < weld * weld; });
        if (unique) kept[n++] = points[i];
    }
    if (n < 3) return 0;
    std::sort(kept, kept + n, [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain; collinear points are dropped, as Box2D does.
    b2Vec2 chain[2 * b2_maxPolygonVertices];
    int k = 0;
    // Lower edge, left to right: a corner that does not turn left is popped. For the unit square,
    // sorted as (0,0), (0,1), (1,0), (1,1), the point (0,1) goes when (1,0) arrives, leaving
    // (0,0), (1,0), (1,1).
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(chain[k - 2], chain[k - 1], kept[i]) <= 0)
            --k;
        chain[k++] = kept[i];
    }
    // Upper edge, back to the left; `lower` keeps the pops out of the finished lower edge. The
    // square gains (0,1) and then (0,0) again, so k is 5, and without the repeated start the size
    // is 4.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(chain[k - 2], chain[k - 1], kept[i]) <= 0)
            --k;
        chain[k++] = kept[i];
    }
    const int size = k - 1;
    if (size < 3) return 0;
    float area = 0;
    for (int i = 1; i + 1 < size; ++i)
        area += 0.5f * Cross(chain[0], chain[i], chain[i + 1]);
    // Negated so that a NaN area also gives no hull.
    if (!(area > MinPolygonArea)) return 0;
    std::copy(chain, chain + size, hull);
    return size;
}

ShapeBuilder::ShapeBuilder(b2Body& body, const ShapeFrame& frame, Collider2D& collider)
    : _body(body), _frame(frame), _collider(collider) {
    _def.friction = collider.GetFriction();
    _def.restitution = collider.GetBounciness();
    _def.density = 0; // the body's mass is set as a whole from the shapes' areas
    _def.isSensor = collider.IsTrigger();
    _def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    _def.filter.groupIndex = std::int16_t(collider.GetSceneObject().GetLayer()); // see LayerOf
}

ShapeBuilder::~ShapeBuilder() {
    // A build without a fault re-arms the warning, so a collider that breaks again later is
    // reported again.
    if (!_faulted) _collider._geometryWarned = false;
}

// Scales, then rotates, then moves. With scale (2,1), a quarter turn and position (5,0), local
// (1,0) becomes (2,0), then (0,2), then (5,2).
Vec2 ShapeBuilder::Map(Vec2 local) const {
    Vec2 scaled{local.x * _frame.scale.x, local.y * _frame.scale.y};
    float c = std::cos(_frame.angle), s = std::sin(_frame.angle);
    return {_frame.position.x + scaled.x * c - scaled.y * s, _frame.position.y + scaled.x * s + scaled.y * c};
}

std::string ShapeBuilder::ScaleText() const {
    return Text(_frame.scale);
}

void ShapeBuilder::Fault(const std::string& what) {
    _faulted = true;
    if (_collider._geometryWarned) return;
    _collider._geometryWarned = true;
    _collider.Warn(what);
}

void ShapeBuilder::Add(const b2Shape& shape) {
    // The pointer may be to a caller's local shape, because CreateFixture clones it.
    _def.shape = &shape;
    _body.CreateFixture(&_def);
}

void ShapeBuilder::AddBox(Vec2 center, Vec2 size, float minSize) {
    // A mirrored scale must not give negative extents; the centre does keep the sign, through Map.
    Vec2 scaled{size.x * std::abs(_frame.scale.x), size.y * std::abs(_frame.scale.y)};
    Vec2 mapped = Map(center);
    if (!Finite(scaled) || !Finite(mapped)) {
        Fault("size " + Text(size) + " at scale " + ScaleText() + " is not finite; it has no shape.");
        return;
    }
    if (scaled.x < minSize || scaled.y < minSize) {
        Fault("size " + Text(size) + " at scale " + ScaleText() + " is below " + Text(minSize) +
              "; clamped.");
        scaled = {std::max(scaled.x, minSize), std::max(scaled.y, minSize)};
    }
    b2PolygonShape box;
    box.SetAsBox(0.5f * scaled.x, 0.5f * scaled.y, b2Vec2(mapped.x, mapped.y), _frame.angle);
    Add(box);
}

void ShapeBuilder::AddCircle(Vec2 center, float radius, float minRadius) {
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2,-3) gives
    // 1.5.
    float scaled = radius * std::max(std::abs(_frame.scale.x), std::abs(_frame.scale.y));
    Vec2 mapped = Map(center);
    if (!std::isfinite(scaled) || !Finite(mapped)) {
        Fault("radius " + Text(radius) + " at scale " + ScaleText() + " is not finite; it has no shape.");
        return;
    }
    if (scaled < minRadius) {
        Fault("radius " + Text(radius) + " at scale " + ScaleText() + " is below " + Text(minRadius) +
              "; clamped.");
        scaled = minRadius;
    }
    b2CircleShape circle;
    circle.m_p.Set(mapped.x, mapped.y);
    circle.m_radius = scaled;
    Add(circle);
}

void ShapeBuilder::AddPolygon(const std::vector<Vec2>& points, Vec2 offset) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
        Fault("needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, has " +
              std::to_string(points.size()) + "; it has no shape.");
        return;
    }
    b2Vec2 mapped[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 p = Map(points[i] + offset);
        if (!Finite(p)) {
            Fault("point " + Text(points[i]) + " at scale " + ScaleText() +
                  " is not finite; it has no shape.");
            return;
        }
        mapped[i].Set(p.x, p.y);
    }
    b2Vec2 hull[b2_maxPolygonVertices];
    // A mirrored scale reverses the winding of the points; the hull is counter-clockwise either
    // way.
    int count = ConvexHull(mapped, int(points.size()), hull);
    if (count == 0) {
        Fault("its points at scale " + ScaleText() + " enclose no area; it has no shape.");
        return;
    }
    b2PolygonShape polygon;
    polygon.Set(hull, count);
    Add(polygon);
}

void ShapeBuilder::AddEdges(const std::vector<Vec2>& points, Vec2 offset) {
    if (points.size() < 2) {
        Fault("needs at least 2 points, has " + std::to_string(points.size()) + "; it has no shape.");
        return;
    }
    // Every point is checked before the first edge is made, so a bad one does not leave half an
    // outline.
    for (Vec2 point : points)
        if (!Finite(Map(point + offset))) {
            Fault("point " + Text(point) + " at scale " + ScaleText() + " is not finite; it has no shape.");
            return;
        }
    int added = 0;
    Vec2 previous = Map(points[0] + offset);
    // `previous` moves on only when an edge is made. With a tolerance of 0.005 and points at x =
    // 0, 0.004 and 0.008, the second is skipped and one edge runs from 0 to 0.008.
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vec2 p = Map(points[i] + offset);
        // Segments shorter than Box2D's tolerance are dropped; the chain joins over them.
        if ((p - previous).SqrLength() <= b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(previous.x, previous.y), b2Vec2(p.x, p.y));
        Add(edge);
        previous = p;
        ++added;
    }
    if (added == 0) Fault("its points at scale " + ScaleText() + " are all in one spot; it has no shape.");
}

} // namespace detail
