#pragma once
// What renderers draw in one frame, in the engine's own types: triangles (quads and meshes) with a
// texture and a colour per vertex, and whole pictures on turned rectangles, cut by clip rectangles. The
// render backend gives renderers their textures (sprites, text runs, a soft disc) and turns the finished list
// into its own calls, so a renderer needs no backend headers. Coordinates are target pixels, origin at the
// top left, y down. The list keeps its storage between frames: a frame like the last one allocates nothing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Image.h"

class Camera;
class Font;
class Sprite;
class Transform;

// A backend texture handle with its size in pixels; an empty one draws plain colour.
struct DrawTexture {
    std::uintptr_t handle = 0;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return handle != 0; }
};

struct DrawVertex {
    Vec2 position;
    Rgba8 color;
    Vec2 uv;
};

// Target pixels, origin top left.
struct DrawRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// A whole texture on a rectangle turned about its centre, in one colour: a backend may draw it
// with one copy instead of its two triangles.
struct DrawSprite {
    DrawRect rect;      // target pixels, before turning
    float angle = 0;    // degrees, clockwise on the target; exactly 0 when upright
    bool flipX = false; // mirrored along the texture's own axes, before turning
    bool flipY = false;
    Rgba8 color;
    // The nearest texel will do (small, brief pictures such as particles): a software backend then
    // scales it without the temporary surfaces smooth scaling takes.
    bool nearest = false;
    // The part of the texture shown, in texture coordinates (u right, v down), before mirroring;
    // a sprite shows all of it. Such a part keeps the target rectangle's pixels as SDL truncates them.
    DrawRect source{0, 0, 1, 1};
    bool part = false;
};

struct DrawCommand {
    DrawTexture texture;
    int firstIndex = 0;
    int indexCount = 0;
    int clip = -1; // index into Clips(), or -1 for the whole target
    // A run of sprites only, Sprites() from firstSprite on, two triangles (six indices) each.
    bool sprites = false;
    int firstSprite = 0;
};

// Makes the textures a list refers to; implemented by the render backend.
class DrawTextureSource {
public:
    virtual ~DrawTextureSource() = default;
    // `pixelScale` is drawn pixels per picture pixel; empty for an empty sprite or a failure.
    virtual DrawTexture SpriteTexture(const Sprite& sprite, float pixelScale) = 0;
    // White text (tinted by vertex colour); lines split at '\n' lined up by `alignment` (0 left,
    // 1 centre, 2 right). Cached: an unchanged text costs a look-up.
    virtual DrawTexture TextTexture(const Font& font, int pixelSize, int alignment,
                                    std::string_view text) = 0;
    virtual DrawTexture DiscTexture() = 0;
    // A vertical gradient to stretch over `rows` target rows, `top` on the first: empty where the
    // backend draws vertex colours as cheaply (then the caller shades the vertices instead).
    virtual DrawTexture GradientTexture(Rgba8 bottom, Rgba8 top, int rows) = 0;
};

class DrawList {
public:
    // Starts a frame for a target of this size seen by `camera` (none: world = screen pixels).
    void Begin(int width, int height, const Camera* camera, long long frame, DrawTextureSource* textures);

    int Width() const { return _width; }
    int Height() const { return _height; }
    long long Frame() const { return _frame; }
    // World (x, y) to target pixels.
    const Affine2D& WorldView() const { return _worldView; }
    // Screen pixels (origin lower left, y up) to target pixels.
    const Affine2D& ScreenView() const { return _screenView; }
    // A transform's local (x, y) to world (x, y).
    static Affine2D LocalToWorld(const Transform& transform);

    DrawTexture SpriteTexture(const Sprite& sprite, float pixelScale);
    DrawTexture TextTexture(const Font& font, int pixelSize, int alignment, std::string_view text);
    DrawTexture DiscTexture();
    DrawTexture GradientTexture(Rgba8 bottom, Rgba8 top, int rows);

    // Starts (or continues) a run drawn with `texture`; returns the index the next vertex gets.
    int BeginTriangles(DrawTexture texture);
    // Texture coordinates are clamped to 0..1.
    void Vertex(Vec2 position, Rgba8 color, Vec2 uv) {
        _vertices.push_back({position, color, {std::clamp(uv.x, 0.f, 1.f), std::clamp(uv.y, 0.f, 1.f)}});
    }
    // An index into this run's vertices, counted from the value BeginTriangles returned.
    void Index(int index) {
        _indices.push_back(index);
        ++_commands.back().indexCount;
    }
    // Corners lower left, lower right, upper right, upper left of the picture, with the texture
    // rectangle's matching corners and a colour each.
    void Quad(DrawTexture texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
              const std::array<Rgba8, 4>& colors);
    // A whole picture on the parallelogram `corners` (as for Quad), mirrored on its own x or y: kept
    // as a DrawSprite too when the corners make a rectangle and there is a texture.
    void SpriteQuad(DrawTexture texture, const std::array<Vec2, 4>& corners, bool flipX, bool flipY,
                    Rgba8 color, bool nearest = false);
    // An upright rectangle in target pixels with the whole texture (or plain colour).
    void Rect(DrawTexture texture, DrawRect rect, Rgba8 color);
    // A text run whose top left corner is at `topLeft` (target pixels), drawn at its texture's size.
    void Text(DrawTexture texture, Vec2 topLeft, Rgba8 color);

    // Clips what follows to `rect`, within the clip already in force, until the matching PopClip.
    void PushClip(DrawRect rect);
    void PopClip();

    const std::vector<DrawVertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    const std::vector<DrawSprite>& Sprites() const { return _sprites; }
    const std::vector<DrawRect>& Clips() const { return _clips; }

    static Rgba8 ToRgba8(Color c);
    // Picture corners of a texture rectangle, optionally mirrored.
    static std::array<Vec2, 4> QuadUvs(bool flipX, bool flipY);

private:
    // Continues the last command when it draws the same way, else starts one.
    void Continue(DrawTexture texture, bool sprites);
    void QuadIndices(int first);
    int _width = 0;
    int _height = 0;
    long long _frame = 0;
    Affine2D _worldView;
    Affine2D _screenView;
    DrawTextureSource* _textures = nullptr;
    std::vector<DrawVertex> _vertices;
    std::vector<int> _indices;
    std::vector<DrawCommand> _commands;
    std::vector<DrawSprite> _sprites;
    std::vector<DrawRect> _clips;
    std::vector<int> _clipStack;
};
