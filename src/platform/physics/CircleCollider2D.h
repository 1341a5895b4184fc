#pragma once
// A circle around the collider's offset; its radius follows the larger of the object's x and y
// scales. Radii below MinRadius (after scale) are clamped with a warning.
#include "platform/physics/Collider2D.h"

class CircleCollider2D final : public Collider2D {
public:
    static constexpr float MinRadius = 0.005f;

    float GetRadius() const { return _radius; }
    void SetRadius(float radius); // non-finite radii are refused with a warning

    static void Reflect(TypeBuilder<CircleCollider2D>& t);

protected:
    void BuildShapes(detail::ShapeBuilder& builder) const override;

private:
    float _radius = 0.5f;
};
