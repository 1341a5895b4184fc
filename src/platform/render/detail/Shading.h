#pragma once
// The colour a material gives a point of a shape, by the point's height in the shape (0 at its
// bottom, 1 at its top), multiplied by the renderer's own tint.
#include "platform/base/Math.h"

class Material;

namespace detail {
class Shading {
public:
    Shading(const Material* material, Color tint);
    Color At(float height) const;
    static Color Multiply(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }

private:
    Color _bottom;
    Color _top;
};
} // namespace detail
