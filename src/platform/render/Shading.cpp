/*
 * Reduces a material and a tint to a bottom and a top colour, which At blends by height.
 */
#include "platform/render/detail/Shading.h"

#include "platform/render/Material.h"

namespace detail {
Shading::Shading(const Material* material, Color tint) : _bottom(tint), _top(tint) {
    if (!material) return;
    if (material->kind == MaterialKind::GRADIENT) {
        _bottom = Multiply(tint, material->GetColor("_Color0"));
        _top = Multiply(tint, material->GetColor("_Color1"));
    } else {
        // Equal ends give one flat colour at every height.
        _bottom = _top = Multiply(tint, material->GetColor("_Color"));
    }
}

Color Shading::At(float height) const {
    return Color::Lerp(_bottom, _top, height);
}
} // namespace detail
