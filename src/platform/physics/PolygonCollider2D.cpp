/*
 * Stores a polygon collider's outline and hands it, with the collider's offset, to ShapeBuilder
 * whenever shapes are built. SetPoints swaps in a new outline only after it passes the checks,
 * then reports the change.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>

#include "platform/loading/TypeRegistry.h"
#include "platform/physics/detail/PhysicsRecords.h"
#include "platform/physics/detail/ShapeBuilder.h"

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
    t.Field("points", &PolygonCollider2D::_points);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    if (points.size() < std::size_t(MinPoints) || points.size() > std::size_t(MaxPoints)) {
        Warn("needs " + std::to_string(MinPoints) + " to " + std::to_string(MaxPoints) + " points, got " +
             std::to_string(points.size()) + "; ignored.");
        return;
    }
    if (!std::all_of(points.begin(), points.end(), [](Vec2 p) { return detail::Usable(p); })) {
        Warn("a point is not finite; ignored.");
        return;
    }
    _points = std::move(points);
    GeometryChanged();
}

// Loaded points never went through SetPoints, so AddPolygon checks the count and finiteness again.
void PolygonCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
    builder.AddPolygon(_points, GetOffset());
}
