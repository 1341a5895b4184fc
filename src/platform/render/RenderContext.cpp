/*
 * Turns a finished draw list into SDL calls and hands out the textures such a list refers to.
 * Texture requests go to caches and come back as plain handles in a DrawTexture. Execute walks the
 * commands in order and sends triangles to SDL; on a software renderer sprite commands go to
 * CopySprites and CopyPart instead, which copy rectangles. Those two share the scaled copies, the
 * twins and the remembered gradient texture. EndFrame trims the caches and tells the derived ones
 * which source textures are gone.
 */
#include "platform/render/detail/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace detail {
namespace {
constexpr int DiscSize = 64;
constexpr long long CacheUpkeepFrames = 300;

// A draw list's vertices go to SDL as they are.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

SDL_Texture* ToSdl(DrawTexture texture) {
    return reinterpret_cast<SDL_Texture*>(texture.handle);
}

// A failed query counts as not software, so drawing then stays with triangles.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Rounds outwards so that no partly covered pixel is cut: x 10.4 with width 5.2 gives left 10,
// right 16 and width 6. A negative size becomes 0, which Execute takes as nothing to show.
SDL_Rect ToSdl(const DrawRect& r) {
    int left = int(std::floor(r.x)), top = int(std::floor(r.y));
    int right = int(std::ceil(r.x + r.width)), bottom = int(std::ceil(r.y + r.height));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}
} // namespace

RenderContext::RenderContext(SDL_Renderer* renderer)
    : _renderer(renderer), _software(IsSoftware(renderer)), _textures(renderer), _texts(renderer),
      _gradient(renderer), _twins(renderer), _scaled(renderer, _twins) {}

RenderContext::~RenderContext() {
    SDL_DestroyTexture(_disc);
}

// A missing entry, or one without a texture, becomes an empty DrawTexture. The handle is only
// borrowed from the cache.
DrawTexture RenderContext::ToDraw(const CachedTexture* texture) {
    if (!texture || !texture->texture) return {};
    return {reinterpret_cast<std::uintptr_t>(texture->texture), texture->width, texture->height};
}

DrawTexture RenderContext::SpriteTexture(const Sprite& sprite, float pixelScale) {
    return ToDraw(_textures.Get(sprite, pixelScale));
}

DrawTexture RenderContext::TextTexture(const Font& font, int pixelSize, int alignment,
                                       std::string_view text) {
    return ToDraw(_texts.Get(font, pixelSize, alignment, text, _frame));
}

// Made on the first request and kept until the destructor; after a failure the next request tries
// again.
DrawTexture RenderContext::DiscTexture() {
    if (!_disc) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, DiscSize, DiscSize, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return {};
        for (int y = 0; y < DiscSize; ++y)
            for (int x = 0; x < DiscSize; ++x) {
                // Pixel centres mapped to -1..1: column 0 gives about -0.984 and column 63 about
                // 0.984, so the disc is symmetric.
                float dx = (x + 0.5f) / DiscSize * 2 - 1, dy = (y + 0.5f) / DiscSize * 2 - 1;
                // Opaque up to three quarters of the radius, then fading to nothing at the rim: at
                // distance 0.875 the edge is 0.5 and the alpha 128.
                float edge = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 4, 0.f, 1.f);
                auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = std::uint8_t(edge * 255 + 0.5f);
            }
        _disc = SDL_CreateTextureFromSurface(_renderer, surface);
        SDL_FreeSurface(surface);
        if (!_disc) return {};
        SDL_SetTextureBlendMode(_disc, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(_disc, SDL_ScaleModeLinear);
    }
    return {reinterpret_cast<std::uintptr_t>(_disc), DiscSize, DiscSize};
}

DrawTexture RenderContext::GradientTexture(Rgba8 bottom, Rgba8 top, int rows) {
    // A GPU shades vertex colours for nothing; uploading a texture on every blended frame would cost more.
    if (!_software) return {};
    SDL_Texture* texture = _gradient.Get(bottom, top, rows);
    // Remembered so that CopySprites and CopyPart draw this texture itself and ask for no twin of
    // it.
    _sky = texture;
    return texture ? DrawTexture{reinterpret_cast<std::uintptr_t>(texture), 1, rows} : DrawTexture{};
}

void RenderContext::Execute(const DrawList& list) {
    if (list.Commands().empty()) return;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // CrossesEdge compares with this size, so it is read before any sprite is copied.
    SDL_RenderGetViewport(_renderer, &_target);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
    const int vertexCount = int(list.Vertices().size());
    // -1 stands for no clipping, the state each list is expected to start in.
    int clip = -1;
    bool clippedAway = false;
    for (const DrawCommand& command : list.Commands()) {
        if (command.indexCount == 0) continue;
        if (command.clip != clip) {
            clip = command.clip;
            clippedAway = false;
            if (clip < 0) {
                SDL_RenderSetClipRect(_renderer, nullptr);
            } else {
                SDL_Rect rect = ToSdl(list.Clips()[std::size_t(clip)]);
                // An empty rectangle is not handed to SDL; its commands are skipped until the clip
                // index changes.
                clippedAway = rect.w == 0 || rect.h == 0;
                if (!clippedAway) SDL_RenderSetClipRect(_renderer, &rect);
            }
        }
        if (clippedAway) continue;
        if (command.sprites && _software) {
            CopySprites(list, command);
            continue;
        }
        // Every command passes the whole vertex array, so its indices count from the start of the
        // list, not of the command.
        SDL_RenderGeometry(_renderer, ToSdl(command.texture), vertices, vertexCount,
                           list.Indices().data() + command.firstIndex, command.indexCount);
    }
    // Leaves the renderer unclipped, as the next Execute assumes.
    if (clip >= 0) SDL_RenderSetClipRect(_renderer, nullptr);
}

// Draws one command's sprites as rectangle copies. Each takes a scaled copy where SDL would have
// to scale or flip smoothly, and otherwise the texture or its twin. The texture's scale mode may
// change on the way and is put back at the end.
void RenderContext::CopySprites(const DrawList& list, const DrawCommand& command) {
    SDL_Texture* texture = ToSdl(command.texture);
    SDL_ScaleMode own = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &own);
    SDL_ScaleMode mode = own;
    auto sample = [&](SDL_ScaleMode wanted) {
        if (wanted == mode) return;
        SDL_RenderFlush(_renderer); // a batching renderer reads the mode only when it draws
        SDL_SetTextureScaleMode(texture, wanted);
        mode = wanted;
    };
    const DrawSprite* sprite = list.Sprites().data() + command.firstSprite;
    // A sprite stands for two triangles, six indices: an indexCount of 18 means three sprites.
    for (const DrawSprite* end = sprite + command.indexCount / 6; sprite != end; ++sprite) {
        auto flip = SDL_RendererFlip((sprite->flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                     (sprite->flipY ? SDL_FLIP_VERTICAL : 0));
        if (sprite->part) {
            CopyPart(command, *sprite, flip);
            continue;
        }
        // Turned copies sample the nearest texel, like the triangles they stand for (smooth turning
        // costs twice as much); upright ones scale as the texture says, as SDL draws upright quads.
        const bool smooth = sprite->angle == 0 && !sprite->nearest;
        const SDL_ScaleMode sampling = smooth ? own : SDL_ScaleModeNearest;
        // Whole pixels, centred where the picture's centre falls: SDL would truncate them.
        const DrawRect& r = sprite->rect;
        float w = std::round(r.width), h = std::round(r.height);
        // For example x 10.3 and width 7.6 give w 8 and x round(10.3 - 0.2) = 10.
        SDL_FRect destination{std::round(r.x + (r.width - w) * 0.5f), std::round(r.y + (r.height - h) * 0.5f),
                              w, h};
        const bool resized = int(w) != command.texture.width || int(h) != command.texture.height;
        const bool scaling = resized || flip != SDL_FLIP_NONE;
        const unsigned shade = TextureTwins::ShadeOf(sprite->color);
        SDL_Texture* scaled = nullptr;
        // Must come before the scaling below, because ScaledCopyCache::Scale reads the mode from
        // the texture.
        sample(sampling);
        if (smooth && own == SDL_ScaleModeLinear && scaling)
            scaled = _scaled.Get(texture, {}, int(w), int(h), flip, shade, _frame);
        else if (sprite->angle == 0 && scaling && flip == SDL_FLIP_NONE && CrossesEdge(destination))
            scaled = _scaled.Scratch(texture, {}, int(w), int(h), flip,
                                     shade); // SDL would use a temporary surface
        // A scratch texture can be larger than the picture, which fills only its top left corner.
        const SDL_Rect scaledPart{0, 0, int(w), int(h)};
        SDL_Texture* drawn = scaled;
        // Also reached when a scaled copy was wanted but could not be made; SDL then scales and
        // flips by itself.
        if (!drawn) {
            const bool turned = sprite->angle != 0 || flip != SDL_FLIP_NONE;
            drawn = texture == _sky
                        ? texture
                        : _twins.For(texture, TextureTwins::WayOf(shade, resized, turned, sampling));
        }
        // Colour and alpha belong to the texture, not to the copy call, so they are set anew for
        // each sprite.
        SDL_SetTextureColorMod(drawn, sprite->color.r, sprite->color.g, sprite->color.b);
        SDL_SetTextureAlphaMod(drawn, sprite->color.a);
        // A scaled copy already holds the flip; passing it again would undo it.
        SDL_RenderCopyExF(_renderer, drawn, scaled ? &scaledPart : nullptr, &destination,
                          double(sprite->angle), nullptr, scaled ? SDL_FLIP_NONE : flip);
    }
    sample(own); // the texture's other users (upright quads of particles or UI) keep its own scaling
}

void RenderContext::CopyPart(const DrawCommand& command, const DrawSprite& sprite, SDL_RendererFlip flip) {
    // The texels and target pixels SDL takes for an upright quad, truncated as it truncates them.
    SDL_Texture* texture = ToSdl(command.texture);
    const DrawRect& s = sprite.source;
    const float tw = float(command.texture.width), th = float(command.texture.height);
    SDL_Rect source{int(s.x * tw), int(s.y * th), 0, 0};
    // Both edges are truncated and then subtracted, so neighbouring parts meet without gap or
    // overlap: of 100 texels, 0.255 with width 0.25 runs from 25 to 50.
    source.w = int((s.x + s.width) * tw) - source.x;
    source.h = int((s.y + s.height) * th) - source.y;
    // A part that covers no whole texel draws nothing.
    if (source.w <= 0 || source.h <= 0) return;
    const DrawRect& r = sprite.rect;
    const SDL_FRect destination{r.x, r.y, r.width, r.height};
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &mode);
    const int w = int(r.width), h = int(r.height);
    const bool resized = w != source.w || h != source.h;
    const unsigned shade = TextureTwins::ShadeOf(sprite.color);
    SDL_Texture* scaled = mode == SDL_ScaleModeLinear && (resized || flip != SDL_FLIP_NONE)
                              ? _scaled.Get(texture, source, w, h, flip, shade, _frame)
                              : nullptr;
    SDL_Texture* drawn =
        scaled ? scaled
        : texture == _sky
            ? texture
            : _twins.For(texture, TextureTwins::WayOf(shade, resized, flip != SDL_FLIP_NONE, mode));
    SDL_SetTextureColorMod(drawn, sprite.color.r, sprite.color.g, sprite.color.b);
    SDL_SetTextureAlphaMod(drawn, sprite.color.a);
    if (scaled) {
        const SDL_Rect scaledPart{0, 0, w, h};
        // The scaled copy has its final size, so it goes to a whole pixel and is not sampled
        // again: x 12.7 becomes 12.
        const SDL_FRect whole{float(int(r.x)), float(int(r.y)), float(w), float(h)};
        SDL_RenderCopyF(_renderer, scaled, &scaledPart, &whole);
    } else {
        SDL_RenderCopyExF(_renderer, drawn, &source, &destination, 0, nullptr, flip);
    }
}

// Touching the edge is not crossing it: x 700 with width 100 fits a target 800 wide.
bool RenderContext::CrossesEdge(const SDL_FRect& r) const {
    return r.x < 0 || r.y < 0 || r.x + r.w > float(_target.w) || r.y + r.h > float(_target.h);
}

// The trimming comes first because it fills `_dropped`. Scaled copies are found by their source's
// address, so one left behind could be drawn for a new texture that gets the same address.
void RenderContext::EndFrame() {
    _dropped.clear();
    _texts.Trim(_frame, _dropped);
    _scaled.Trim(_frame);
    _twins.Trim();
    // Runs on frames 0, 300, 600 and so on, not on each one.
    if (_frame % CacheUpkeepFrames == 0) _textures.DropDeadSprites(_dropped);
    for (SDL_Texture* texture : _dropped) {
        _scaled.Forget(texture);
        _twins.Forget(texture);
    }
}
} // namespace detail
