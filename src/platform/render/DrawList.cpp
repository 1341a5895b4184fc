/*
 * Records one frame's quads as vertices, indices, sprite entries and clip rectangles, grouped into
 * commands in drawing order. Begin must come first, as it sets the views and the texture source
 * and empties the lists. Rect and Text go through Quad; Quad and SpriteQuad choose between plain
 * triangles and an added sprite entry, and Continue extends the last command or opens a new one.
 * Commands hold positions in the shared lists, so entries must stay in place until the next Begin.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

void DrawList::Begin(int width, int height, const Camera* camera, long long frame,
                     DrawTextureSource* textures) {
    _width = width;
    _height = height;
    _frame = frame;
    _textures = textures;
    // Flip y: the engine's pixels grow upwards, the target's downwards.
    _screenView = Affine2D{1, 0, 0, -1, 0, float(height)};
    // Without a camera, world units count as screen pixels.
    _worldView = camera ? _screenView * camera->WorldToPixels(width, height) : _screenView;
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _sprites.clear();
    _clips.clear();
    _clipStack.clear();
}

Affine2D DrawList::LocalToWorld(const Transform& transform) {
    // The images of the origin and the two unit axes fix the whole map; with the origin
    // subtracted, the axes are its columns.
    Vec2 origin = transform.TransformPoint({0, 0, 0}).XY();
    Vec2 x = transform.TransformPoint({1, 0, 0}).XY() - origin;
    Vec2 y = transform.TransformPoint({0, 1, 0}).XY() - origin;
    return {x.x, x.y, y.x, y.y, origin.x, origin.y};
}

DrawTexture DrawList::SpriteTexture(const Sprite& sprite, float pixelScale) {
    // Without a texture source the result is an empty texture, which Quad draws as coloured
    // triangles.
    return _textures ? _textures->SpriteTexture(sprite, pixelScale) : DrawTexture{};
}

DrawTexture DrawList::TextTexture(const Font& font, int pixelSize, int alignment, std::string_view text) {
    return _textures ? _textures->TextTexture(font, pixelSize, alignment, text) : DrawTexture{};
}

DrawTexture DrawList::DiscTexture() {
    return _textures ? _textures->DiscTexture() : DrawTexture{};
}

DrawTexture DrawList::GradientTexture(Rgba8 bottom, Rgba8 top, int rows) {
    return _textures ? _textures->GradientTexture(bottom, top, rows) : DrawTexture{};
}

void DrawList::Continue(DrawTexture texture, bool sprites) {
    int clip = _clipStack.empty() ? -1 : _clipStack.back();
    if (!_commands.empty()) {
        // Only the last command is compared, which keeps the drawing order: textures A, B, A give
        // three commands although the first and third match.
        const DrawCommand& last = _commands.back();
        if (last.texture.handle == texture.handle && last.clip == clip && last.sprites == sprites) return;
    }
    // The current list sizes mark where the new command's indices and sprite entries start.
    _commands.push_back({texture, int(_indices.size()), 0, clip, sprites, int(_sprites.size())});
}

int DrawList::BeginTriangles(DrawTexture texture) {
    Continue(texture, false);
    return int(_vertices.size());
}

void DrawList::QuadIndices(int first) {
    // Split along the 1-3 diagonal: SDL's software renderer then draws an upright, evenly coloured
    // quad as a plain copy, several times faster than two triangles.
    for (int i : {0, 1, 3, 1, 2, 3})
        Index(first + i);
}

void DrawList::Quad(DrawTexture texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                    const std::array<Rgba8, 4>& colors) {
    // An upright, evenly coloured part of a texture (a slice of a panel, a line of text) is a copy.
    const bool even = colors[0] == colors[1] && colors[0] == colors[2] && colors[0] == colors[3];
    // Corners run lower left, lower right, upper right, upper left with y growing downwards, so a
    // quad with turned or mirrored corners fails here and becomes triangles.
    const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                         corners[0].x == corners[3].x && corners[1].x == corners[2].x &&
                         corners[0].x < corners[1].x && corners[3].y < corners[0].y;
    const bool square =
        uvs[0].y == uvs[1].y && uvs[2].y == uvs[3].y && uvs[0].x == uvs[3].x && uvs[1].x == uvs[2].x;
    if (texture && even && upright && square) {
        Continue(texture, true);
        int first = int(_vertices.size());
        for (int i = 0; i < 4; ++i)
            Vertex(corners[i], colors[0], uvs[i]);
        QuadIndices(first);
        // The pointer is taken once all four vertices are in, since a growing vector would move
        // them.
        const DrawVertex* v = &_vertices[std::size_t(first)]; // clamped as drawn
        // Mirrored uvs become flags and the source rectangle stays positive: u running from 0.75
        // to 0.25 gives left 0.25, width 0.5 and a horizontal flip.
        float left = std::min(v[0].uv.x, v[1].uv.x), top = std::min(v[0].uv.y, v[3].uv.y);
        _sprites.push_back(
            {{corners[3].x, corners[3].y, corners[1].x - corners[0].x, corners[0].y - corners[3].y},
             0,
             v[1].uv.x<v[0].uv.x, v[3].uv.y> v[0].uv.y,
             colors[0],
             false,
             {left, top, std::abs(v[1].uv.x - v[0].uv.x), std::abs(v[0].uv.y - v[3].uv.y)},
             true});
        return;
    }
    int first = BeginTriangles(texture);
    for (int i = 0; i < 4; ++i)
        Vertex(corners[i], colors[i], uvs[i]);
    QuadIndices(first);
}

void DrawList::SpriteQuad(DrawTexture texture, const std::array<Vec2, 4>& corners, bool flipX, bool flipY,
                          Rgba8 color, bool nearest) {
    const std::array<Vec2, 4> uvs = QuadUvs(flipX, flipY);
    // The texture's own axes on the target: u across, v down the picture.
    Vec2 u = corners[1] - corners[0], v = corners[0] - corners[3];
    float width = u.Length(), height = v.Length();
    // The dot product over both lengths is the cosine of the angle between the axes. Beyond 1e-4
    // the quad is skewed, which a turned rectangle cannot show, so it goes to Quad and ends as
    // triangles.
    if (!texture || std::abs(u.x * v.x + u.y * v.y) > 1e-4f * width * height) {
        Quad(texture, corners, uvs, {color, color, color, color});
        return;
    }
    Continue(texture, true);
    // The triangles are recorded beside the sprite entry, so the quad can be drawn from either.
    int first = int(_vertices.size());
    for (int i = 0; i < 4; ++i)
        Vertex(corners[i], color, uvs[i]);
    QuadIndices(first);
    // The corners do not change with a flip, only the uvs do, so the axes are reversed here to
    // follow the picture.
    if (flipX) u = -u;
    if (flipY) v = -v;
    // Of the two ways to show it (mirrored one way or not at all, or the other way or both, each
    // then turned), the one with the smaller turn, so an upright picture has no turn at all.
    bool mirrored = u.x * v.y - u.y * v.x < 0;
    // A level edge gets exactly 0 or 180, free of the rounding of atan2 and the conversion to
    // degrees.
    float angle = u.y == 0 ? (u.x < 0 ? 180.f : 0.f) : std::atan2(u.y, u.x) * Mathf::Rad2Deg;
    bool halfTurn = std::abs(angle) > 90;
    // A turn of 170 becomes -10 with both mirrorings, which shows the same picture. An upright
    // picture with flipX alone starts at 180 and ends at 0 with just the horizontal one.
    if (halfTurn) angle -= angle > 0 ? 180.f : -180.f;
    Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    _sprites.push_back({{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height},
                        angle,
                        halfTurn,
                        mirrored != halfTurn,
                        color,
                        nearest});
}

void DrawList::Rect(DrawTexture texture, DrawRect r, Rgba8 color) {
    Quad(texture,
         {Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x + r.width, r.y},
          Vec2{r.x, r.y}},
         QuadUvs(false, false), {color, color, color, color});
}

void DrawList::Text(DrawTexture texture, Vec2 topLeft, Rgba8 color) {
    if (!texture) return;
    Rect(texture, {topLeft.x, topLeft.y, float(texture.width), float(texture.height)}, color);
}

void DrawList::PushClip(DrawRect rect) {
    if (!_clipStack.empty()) {
        // The top entry is already cut by those below it, so one intersection is enough. Against
        // an outer span of 0 to 100, a 50 wide rectangle at x 80 keeps 20, and one at x 150 would
        // get -50 and is held at 0.
        const DrawRect& outer = _clips[std::size_t(_clipStack.back())];
        float left = std::max(rect.x, outer.x), top = std::max(rect.y, outer.y);
        float right = std::min(rect.x + rect.width, outer.x + outer.width);
        float bottom = std::min(rect.y + rect.height, outer.y + outer.height);
        rect = {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
    }
    _clips.push_back(rect);
    _clipStack.push_back(int(_clips.size()) - 1);
}

void DrawList::PopClip() {
    // The rectangle itself stays in _clips, because recorded commands refer to it by index.
    if (!_clipStack.empty()) _clipStack.pop_back();
}

Rgba8 DrawList::ToRgba8(Color c) {
    // Clamping before scaling keeps 1.5 at 255 instead of wrapping round in the byte; 0.5 gives
    // 127.5 and rounds to 128.
    auto channel = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

std::array<Vec2, 4> DrawList::QuadUvs(bool flipX, bool flipY) {
    float left = flipX ? 1.f : 0.f, right = 1 - left;
    // v is 0 at the top of the picture and 1 at the bottom; the result follows the corner order
    // that Quad expects.
    float bottom = flipY ? 0.f : 1.f, top = 1 - bottom;
    return {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}};
}
