#pragma once
// A convex polygon of 3 to 8 points (concave outlines are replaced by their convex hull). A point list
// that breaks these rules is refused with a warning; one loaded that way leaves the collider without
// a shape.
#include <vector>

#include "platform/physics/Collider2D.h"

class PolygonCollider2D final : public Collider2D {
public:
    static constexpr int MinPoints = 3;
    static constexpr int MaxPoints = 8;

    const std::vector<Vec2>& GetPoints() const { return _points; }
    void SetPoints(std::vector<Vec2> points);

    static void Reflect(TypeBuilder<PolygonCollider2D>& t);

protected:
    void BuildShapes(detail::ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};
