#include "platform/render/detail/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"
#include "platform/render/Camera.h"

namespace detail {
namespace {
constexpr int DiscSize = 64;
constexpr long long CacheUpkeepFrames = 300;
} // namespace

RenderContext::RenderContext(SDL_Renderer* renderer)
    : _renderer(renderer), _textures(renderer), _texts(renderer) {}

RenderContext::~RenderContext() {
    SDL_DestroyTexture(_disc);
}

void RenderContext::BeginFrame(int width, int height, const Camera& camera, long long frame) {
    _width = width;
    _height = height;
    _frame = frame;
    // Flip y: the engine's pixels grow upwards, SDL's downwards.
    _screenView = Affine2D{1, 0, 0, -1, 0, float(height)};
    _worldView = _screenView * camera.WorldToPixels(width, height);
    _vertices.clear();
    _indices.clear();
    _batchTexture = nullptr;
}

void RenderContext::EndFrame() {
    Flush();
    _texts.Trim(_frame);
    if (_frame % CacheUpkeepFrames == 0) _textures.DropDeadSprites();
}

Affine2D RenderContext::LocalToWorld(const Transform& transform) {
    Vec2 origin = transform.TransformPoint({0, 0, 0}).XY();
    Vec2 x = transform.TransformPoint({1, 0, 0}).XY() - origin;
    Vec2 y = transform.TransformPoint({0, 1, 0}).XY() - origin;
    return {x.x, x.y, y.x, y.y, origin.x, origin.y};
}

SDL_Texture* RenderContext::DiscTexture() {
    if (_disc) return _disc;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, DiscSize, DiscSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < DiscSize; ++y)
        for (int x = 0; x < DiscSize; ++x) {
            float dx = (x + 0.5f) / DiscSize * 2 - 1, dy = (y + 0.5f) / DiscSize * 2 - 1;
            float edge = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 4, 0.f, 1.f);
            auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(edge * 255 + 0.5f);
        }
    _disc = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (_disc) {
        SDL_SetTextureBlendMode(_disc, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(_disc, SDL_ScaleModeLinear);
    }
    return _disc;
}

int RenderContext::Begin(SDL_Texture* texture) {
    if (texture != _batchTexture) {
        Flush();
        _batchTexture = texture;
    }
    return int(_vertices.size());
}

void RenderContext::Vertex(Vec2 position, SDL_Color color, Vec2 uv) {
    _vertices.push_back(
        {{position.x, position.y}, color, {std::clamp(uv.x, 0.f, 1.f), std::clamp(uv.y, 0.f, 1.f)}});
}

void RenderContext::Quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                         const std::array<Vec2, 4>& uvs, const std::array<SDL_Color, 4>& colors) {
    int first = Begin(texture);
    for (int i = 0; i < 4; ++i)
        Vertex(corners[i], colors[i], uvs[i]);
    // Split along the 1-3 diagonal: SDL's software renderer then draws an upright, evenly coloured
    // quad as a plain copy, several times faster than two triangles.
    for (int i : {0, 1, 3, 1, 2, 3})
        Index(first + i);
}

void RenderContext::Flush() {
    if (!_indices.empty()) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), int(_vertices.size()), _indices.data(),
                           int(_indices.size()));
    }
    _vertices.clear();
    _indices.clear();
}

SDL_Color RenderContext::ToSdl(Color c) {
    auto channel = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

std::array<Vec2, 4> RenderContext::QuadUvs(bool flipX, bool flipY) {
    float left = flipX ? 1.f : 0.f, right = 1 - left;
    float bottom = flipY ? 0.f : 1.f, top = 1 - bottom;
    return {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}};
}
} // namespace detail
