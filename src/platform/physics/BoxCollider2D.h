#pragma once
// A rectangle centred on the collider's offset. Sizes below MinSize (after scale) are clamped with a
// warning.
#include "platform/physics/Collider2D.h"

class BoxCollider2D final : public Collider2D {
public:
    static constexpr float MinSize = 0.01f;

    Vec2 GetSize() const { return _size; }
    // Takes effect at once; non-finite sizes are refused with a warning.
    void SetSize(Vec2 size);

    static void Reflect(TypeBuilder<BoxCollider2D>& t);

protected:
    void BuildShapes(detail::ShapeBuilder& builder) const override;

private:
    Vec2 _size{1, 1};
};
