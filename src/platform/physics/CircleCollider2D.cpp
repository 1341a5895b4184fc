/*
 * Supplies a circle to the shape builder and rebuilds it when a finite new radius is set.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/physics/detail/PhysicsRecords.h"
#include "platform/physics/detail/ShapeBuilder.h"

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Field("radius", &CircleCollider2D::_radius);
}

void CircleCollider2D::SetRadius(float radius) {
    if (!detail::Usable(radius)) {
        Warn("radius is not finite; ignored.");
        return;
    }
    _radius = radius;
    GeometryChanged();
}

void CircleCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
    // The radius goes in unscaled, along with the minimum that the builder is to keep.
    builder.AddCircle(GetOffset(), _radius, MinRadius);
}
