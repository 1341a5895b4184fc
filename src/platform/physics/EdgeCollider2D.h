#pragma once
// A chain of line segments through its points, solid from both sides (repeat the first point at the
// end for a closed loop). It has no area: point queries never find it. Fewer than two points, or
// non-finite ones, are refused with a warning.
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/physics/Collider2D.h"

class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& GetPoints() const { return _points; }
    // Copies the points into the collider's own list, which keeps its storage between calls.
    void SetPoints(std::span<const Vec2> points);
    void SetPoints(std::initializer_list<Vec2> points) {
        SetPoints(std::span<const Vec2>(points.begin(), points.size()));
    }

    static void Reflect(TypeBuilder<EdgeCollider2D>& t);

protected:
    void BuildShapes(detail::ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> _points{{-0.5f, 0}, {0.5f, 0}};
};
