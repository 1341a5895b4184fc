/*
 * Supplies a rectangle to the shape builder and rebuilds it when a finite new size is set.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/physics/detail/PhysicsRecords.h"
#include "platform/physics/detail/ShapeBuilder.h"

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Field("size", &BoxCollider2D::_size);
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (!detail::Usable(size)) {
        Warn("size is not finite; ignored.");
        return;
    }
    _size = size;
    GeometryChanged();
}

void BoxCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
    // The size goes in unscaled, along with the minimum the builder is to keep.
    builder.AddBox(GetOffset(), _size, MinSize);
}
