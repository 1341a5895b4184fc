#include "platform/render/BackgroundRenderer.h"

#include <algorithm>

#include "platform/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/detail/RenderContext.h"
#include "platform/render/detail/Shading.h"

void BackgroundRenderer::Reflect(TypeBuilder<BackgroundRenderer>& t) {
    t.Field("color", &BackgroundRenderer::color);
}

void BackgroundRenderer::Draw(detail::RenderContext& context) {
    float w = float(context.Width()), h = float(context.Height());
    SDL_Texture* texture = nullptr;
    if (material && material->texture && !material->texture->IsEmpty()) {
        const Sprite& picture = *material->texture;
        const detail::CachedTexture* cached =
            context.SpriteTexture(picture, std::max(w / picture.Width(), h / picture.Height()));
        texture = cached ? cached->texture : nullptr;
    }
    detail::Shading shading(material.get(), color);
    SDL_Color bottom = detail::RenderContext::ToSdl(shading.At(0));
    SDL_Color top = detail::RenderContext::ToSdl(shading.At(1));
    context.Quad(texture, {Vec2{0, h}, Vec2{w, h}, Vec2{w, 0}, Vec2{0, 0}},
                 detail::RenderContext::QuadUvs(false, false), {bottom, bottom, top, top});
}
