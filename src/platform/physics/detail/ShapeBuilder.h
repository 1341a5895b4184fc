#pragma once
// Turns a collider's local geometry into Box2D fixtures on a body: scales and places it in the
// body's frame, clamps sizes that are too small and refuses shapes Box2D cannot take, warning once
// per fault (never a Box2D assertion).
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "platform/base/Math.h"

class Collider2D;

namespace detail {

// Where the collider's object lies in the body's frame: a local point p maps to
// position + rotation(angle) * (p * scale), angle in radians.
struct ShapeFrame {
    Vec2 position{};
    float angle = 0;
    Vec2 scale{1, 1};
};

class ShapeBuilder {
public:
    ShapeBuilder(b2Body& body, const ShapeFrame& frame, Collider2D& collider);
    // Clears the collider's warning mark when the build needed no warning.
    ~ShapeBuilder();
    ShapeBuilder(const ShapeBuilder&) = delete;
    ShapeBuilder& operator=(const ShapeBuilder&) = delete;

    void AddBox(Vec2 center, Vec2 size, float minSize);
    void AddCircle(Vec2 center, float radius, float minRadius);
    void AddPolygon(const std::vector<Vec2>& points, Vec2 offset);
    void AddEdges(const std::vector<Vec2>& points, Vec2 offset);

private:
    Vec2 Map(Vec2 local) const;
    void Add(const b2Shape& shape);
    void Fault(const std::string& what);
    std::string ScaleText() const;

    b2Body& _body;
    ShapeFrame _frame;
    Collider2D& _collider;
    b2FixtureDef _def;
    bool _faulted = false;
};

// Writes the convex hull of `count` (at most b2_maxPolygonVertices) points to `hull`, counter-clockwise,
// welding points closer than Box2D does. Returns the hull's size, or 0 when the points do not enclose
// an area Box2D accepts.
int ConvexHull(const b2Vec2* points, int count, b2Vec2* hull);

} // namespace detail
