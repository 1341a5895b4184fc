/*
 * Places a sprite's quad in target pixels, asks the draw list for a texture fitting that size, and
 * queues the quad with its shaded tint. Draw gives up early on nothing visible, so no texture is
 * requested for it.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/loading/TypeRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/detail/Shading.h"

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite || sprite->IsEmpty() || color.a <= 0) return;
    Affine2D toPixels = list.WorldView() * DrawList::LocalToWorld(GetTransform());
    Vec2 half = sprite->WorldSize() * 0.5f;
    std::array<Vec2, 4> corners{toPixels.Apply({-half.x, -half.y}), toPixels.Apply({half.x, -half.y}),
                                toPixels.Apply({half.x, half.y}), toPixels.Apply({-half.x, half.y})};
    float widthPixels = (corners[1] - corners[0]).Length(), heightPixels = (corners[3] - corners[0]).Length();
    // Both sides must be under half a pixel to skip: a strip 300 by 0.2 pixels is still drawn.
    if (widthPixels < 0.5f && heightPixels < 0.5f) return;
    // Target pixels per picture pixel, from the more stretched side: a 200 by 100 picture drawn
    // 400 by 100 gives max(2, 1) = 2.
    float pixelScale = std::max(widthPixels / sprite->Width(), heightPixels / sprite->Height());
    DrawTexture texture = list.SpriteTexture(*sprite, pixelScale);
    if (!texture) return;
    detail::Shading shading(material.get(), color);
    Rgba8 bottom = DrawList::ToRgba8(shading.At(0));
    Rgba8 top = DrawList::ToRgba8(shading.At(1));
    if (bottom == top)
        list.SpriteQuad(texture, corners, flipX, flipY, bottom);
    else
        list.Quad(texture, corners, DrawList::QuadUvs(flipX, flipY), {bottom, bottom, top, top});
}
