/*
 * Fills the target with one quad, from a picture, a baked gradient or, when neither texture is
 * available, colours blended between the corners.
 */
#include "platform/render/BackgroundRenderer.h"

#include <algorithm>

#include "platform/loading/TypeRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/detail/Shading.h"

void BackgroundRenderer::Reflect(TypeBuilder<BackgroundRenderer>& t) {
    t.Field("color", &BackgroundRenderer::color);
}

void BackgroundRenderer::Draw(DrawList& list) {
    float w = float(list.Width()), h = float(list.Height());
    DrawTexture texture;
    if (material && material->texture && !material->texture->IsEmpty()) {
        const Sprite& picture = *material->texture;
        // The larger ratio is the scale at which the picture covers both sides, so neither axis is
        // asked for at too few pixels.
        texture = list.SpriteTexture(picture, std::max(w / picture.Width(), h / picture.Height()));
    }
    detail::Shading shading(material.get(), color);
    Rgba8 bottom = DrawList::ToRgba8(shading.At(0));
    Rgba8 top = DrawList::ToRgba8(shading.At(1));
    if (!texture) {
        if (DrawTexture gradient = list.GradientTexture(bottom, top, int(h))) {
            // White, since bottom and top are already in the gradient's pixels.
            list.Rect(gradient, {0, 0, w, h}, {255, 255, 255, 255});
            return;
        }
    }
    list.Quad(texture, {Vec2{0, h}, Vec2{w, h}, Vec2{w, 0}, Vec2{0, 0}}, DrawList::QuadUvs(false, false),
              {bottom, bottom, top, top});
}
