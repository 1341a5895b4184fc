/*
 * Draws a text label as one textured quad. Draw works out how many target pixels the em covers,
 * gets a texture rendered at that size, then converts the texture's size back to local units so
 * that the object's transform places it.
 */
#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/loading/TypeRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/detail/Shading.h"

namespace {
constexpr int LargestPixelSize = 1024;
}

void TextRenderer::Reflect(TypeBuilder<TextRenderer>& t) {
    t.Field("text", &TextRenderer::text)
        .Field("font", &TextRenderer::font)
        .Field("fontSize", &TextRenderer::fontSize)
        .Field("color", &TextRenderer::color)
        .Field("alignment", &TextRenderer::alignment)
        .Field("space", &TextRenderer::space);
}

void TextRenderer::Draw(DrawList& list) {
    if (text.empty() || color.a <= 0 || fontSize <= 0) return;
    const Affine2D& view = space == TextSpace::WORLD ? list.WorldView() : list.ScreenView();
    Affine2D toPixels = view * DrawList::LocalToWorld(GetTransform());
    // The length of the transformed unit up vector is the pixels per local unit: at 100 pixels per
    // unit, a fontSize of 0.5 asks for 50 pixels.
    int pixelSize = int(std::lround(fontSize * toPixels.ApplyVector({0, 1}).Length()));
    if (pixelSize < 1) return;
    pixelSize = std::min(pixelSize, LargestPixelSize);
    const Font& face = font ? *font : *Font::Default();
    DrawTexture texture = list.TextTexture(face, pixelSize, int(alignment), text);
    if (!texture) return;
    // Uses the size after rounding and clamping, so the label keeps its intended size: fontSize 20
    // wanting 2000 pixels is rendered at 1024 and stretched.
    float unitsPerPixel = fontSize / float(pixelSize);
    float w = texture.width * unitsPerPixel, h = texture.height * unitsPerPixel;
    float left = alignment == TextAlignment::LEFT ? 0.f : alignment == TextAlignment::CENTER ? -w * 0.5f : -w;
    // The whole label takes one colour, the shading at mid height.
    Rgba8 c = DrawList::ToRgba8(detail::Shading(material.get(), color).At(0.5f));
    list.Quad(texture,
              {toPixels.Apply({left, -h * 0.5f}), toPixels.Apply({left + w, -h * 0.5f}),
               toPixels.Apply({left + w, h * 0.5f}), toPixels.Apply({left, h * 0.5f})},
              DrawList::QuadUvs(false, false), {c, c, c, c});
}
