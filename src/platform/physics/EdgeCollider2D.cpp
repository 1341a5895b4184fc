/*
 * Holds the chain's points: SetPoints checks and replaces them and then announces the new
 * geometry, and BuildShapes passes them to the shape builder with the collider's offset.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <algorithm>

#include "platform/loading/TypeRegistry.h"
#include "platform/physics/detail/PhysicsRecords.h"
#include "platform/physics/detail/ShapeBuilder.h"

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    t.Field("points", &EdgeCollider2D::_points);
}

void EdgeCollider2D::SetPoints(std::span<const Vec2> points) {
    // Both checks come before the assignment, so a refused call keeps the old points.
    if (points.size() < 2) {
        Warn("needs at least 2 points, got " + std::to_string(points.size()) + "; ignored.");
        return;
    }
    if (!std::all_of(points.begin(), points.end(), [](Vec2 p) { return detail::Usable(p); })) {
        Warn("a point is not finite; ignored.");
        return;
    }
    _points.assign(points.begin(), points.end());
    GeometryChanged();
}

void EdgeCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
    builder.AddEdges(_points, GetOffset());
}
