/*
 * Draws an element's picture, or a plain coloured rectangle when it has none. DrawUI settles the
 * colour, the fitted rectangle and the texture, then takes one of three paths: nine slices, a
 * radial fan, or a single quad cropped to the fill amount. The tag handlers share one class and
 * differ only in tag name and starting colour. They add the component on creation and pass
 * attribute text on to it afterwards.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "platform/loading/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIAttributes.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISelectable.h"

namespace {
// For a full turn; DrawRadial uses a share of it, such as 12 for a quarter.
constexpr int RadialSegments = 48;

Color Multiply(Color p, Color q) {
    return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}

// The point where a ray from the centre at `angle` (radians, 0 up, clockwise) leaves the unit square
// centred at the origin, in -0.5..0.5.
Vec2 SquareEdge(float angle) {
    Vec2 d{std::sin(angle), std::cos(angle)};
    // Stretches the direction until its larger component is 0.5. At 45 degrees both are about
    // 0.707, giving the corner (0.5, 0.5). Sine and cosine are never both zero, so the division
    // holds.
    float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return d * t;
}

class ImageHandler final : public UITagHandler {
public:
    ImageHandler(std::string tag, Color color) : UITagHandler(std::move(tag)), _color(color) {}
    void Create(UIElement& element) const override {
        element.GetSceneObject().AddComponent<UIImage>()->color = _color;
    }
    AttributeResult Apply(UIElement& element, std::string_view name, std::string_view value,
                          std::string& error) const override {
        // Relies on the element's cached image pointer, so FindComponents has to run between
        // Create and the first attribute.
        return uiattr::ApplyImage(*element.Image(), name, value, error);
    }

private:
    Color _color;
};
} // namespace

const UITagHandler& UIImage::TagHandler() {
    // Built on the first call and kept until the program ends, so elements can hold a plain
    // pointer to it.
    static const ImageHandler handler("image", {1, 1, 1, 1});
    return handler;
}

const UITagHandler& UIImage::LayoutHandler() {
    static const ImageHandler handler("layout", {0, 0, 0, 0});
    return handler;
}

const UITagHandler& UIImage::PanelHandler() {
    static const ImageHandler handler("panel", {0, 0, 0, 0});
    return handler;
}

void UIImage::Reflect(TypeBuilder<UIImage>& t) {
    t.Field("sprite", &UIImage::sprite)
        .Field("color", &UIImage::color)
        .Field("preserveAspect", &UIImage::preserveAspect)
        .Field("fillMethod", &UIImage::fillMethod)
        .Field("fillAmount", &UIImage::fillAmount)
        .Field("fillClockwise", &UIImage::fillClockwise);
}

Vec2 UIImage::PreferredSize(float, float) {
    // Without a picture there is no natural size to report, which -1 stands for.
    if (!sprite || sprite->IsEmpty()) return {-1, -1};
    return {float(sprite->Width()), float(sprite->Height())};
}

void UIImage::DrawUI(UIDrawContext& context, const UIRect& area) {
    // Without this, a picture that failed to load would be drawn as a plain block of `color`, like
    // an image that names no picture.
    if (missingSprite) return;
    Color c = color;
    if (auto* control = GetComponent<UISelectable>()) c = Multiply(c, control->Tint());
    c = context.Faded(c);
    // Besides saving work on clear images, this keeps the height that the aspect test divides by
    // above zero.
    if (c.a <= 0 || area.width <= 0 || area.height <= 0) return;
    Rgba8 tint = DrawList::ToRgba8(c);
    UIRect rect = area;
    bool picture = sprite && !sprite->IsEmpty();
    if (picture && preserveAspect) {
        float aspect = float(sprite->Width()) / float(sprite->Height());
        // Fits the picture inside the area and centres it. A square picture in a 200x100 area has
        // ratio 2 against aspect 1, so it becomes 100 wide and moves 50 to the right.
        if (rect.width / rect.height > aspect) {
            float w = rect.height * aspect;
            rect = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
        } else {
            float h = rect.width / aspect;
            rect = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
        }
    }
    DrawTexture texture;
    if (picture) {
        // The larger of the two stretches, so the texture has enough detail in both directions. A
        // 64x64 picture drawn 128x32 at scale 2 gives 4 and 1, and 4 is used.
        float pixelScale = std::max(rect.width * context.scale / float(sprite->Width()),
                                    rect.height * context.scale / float(sprite->Height()));
        bool sliced = border[0] + border[1] + border[2] + border[3] > 0;
        // Sliced borders keep one picture pixel per canvas unit however large the rectangle is, so
        // the canvas scale alone decides their detail.
        texture = context.list.SpriteTexture(*sprite, sliced ? context.scale : pixelScale);
        // An empty texture means plain colour to the code below, so carrying on would paint a
        // solid block in place of the picture.
        if (!texture) return;
        // Slicing applies only to unfilled images; with a fill method set, the picture is
        // stretched whole and `border` no longer shapes it.
        if (sliced && fillMethod == FillMethod::NONE) {
            DrawSliced(context, rect, texture, tint);
            return;
        }
    }
    if (fillMethod == FillMethod::RADIAL) {
        DrawRadial(context, rect, texture, tint);
        return;
    }
    float amount = fillMethod == FillMethod::NONE ? 1.f : Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    Vec2 uvMin{0, 0}, uvMax{1, 1}; // uv y runs down the picture
    UIRect part = rect;
    // The texture range is cut along with the rectangle, so the picture is uncovered and not
    // squeezed. At amount 0.25 and width 200, a fill from the left covers 50 units with u 0 to
    // 0.25; a reversed one starts 150 units in with u 0.75 to 1.
    if (fillMethod == FillMethod::HORIZONTAL) {
        part.width = rect.width * amount;
        if (fillClockwise)
            uvMax.x = amount;
        else {
            part.x = rect.x + rect.width - part.width;
            uvMin.x = 1 - amount;
        }
    } else if (fillMethod == FillMethod::VERTICAL) {
        part.height = rect.height * amount;
        // Canvas y runs up but v runs down, so the bottom quarter of the picture is v 0.75 to 1.
        if (fillClockwise)
            uvMin.y = 1 - amount;
        else {
            part.y = rect.y + rect.height - part.height;
            uvMax.y = amount;
        }
    }
    context.list.Quad(
        texture,
        {context.Pixel(part.Min()), context.Pixel({part.x + part.width, part.y}), context.Pixel(part.Max()),
         context.Pixel({part.x, part.y + part.height})},
        {Vec2{uvMin.x, uvMax.y}, Vec2{uvMax.x, uvMax.y}, Vec2{uvMax.x, uvMin.y}, Vec2{uvMin.x, uvMin.y}},
        {tint, tint, tint, tint});
}

void UIImage::DrawSliced(UIDrawContext& context, const UIRect& rect, DrawTexture texture, Rgba8 tint) {
    float w = float(sprite->Width()), h = float(sprite->Height());
    // Borders keep their picture size in canvas units, shrunk together when the rectangle is smaller.
    float shrink = std::min({1.f, rect.width / std::max(border[0] + border[2], 1e-3f),
                             rect.height / std::max(border[1] + border[3], 1e-3f)});
    // Borders of 20 and 20 in a rectangle 30 wide give a shrink of 0.75 and edges at 0, 15, 15 and
    // 30. The middle column is then empty and gets skipped below.
    float xs[4] = {rect.x, rect.x + border[0] * shrink, rect.x + rect.width - border[2] * shrink,
                   rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + border[1] * shrink, rect.y + rect.height - border[3] * shrink,
                   rect.y + rect.height};
    // Uses the unshrunk borders: a shrunken corner still shows its whole piece of the picture,
    // only smaller.
    float us[4] = {0, border[0] / w, 1 - border[2] / w, 1};
    // Runs from 1 to 0 because `ys` climbs from the bottom edge while v counts from the top. A
    // bottom border of 16 in a picture 64 high ends at 0.75.
    float vs[4] = {1, 1 - border[1] / h, border[3] / h, 0};
    // An upright picture is drawn as nine copies, each placed on whole pixels: edges between pixels
    // would be cut down separately on either side, leaving a pixel of what lies behind between slices.
    // Edges rounded once and shared by both neighbours meet exactly at any scale.
    const Affine2D& map = context.toPixels;
    // No rotation or skew. Otherwise the corners stay unrounded, since snapping them separately
    // would bend the slanted edges.
    const bool upright = map.b == 0 && map.c == 0;
    Vec2 corners[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            Vec2 p = context.Pixel({xs[i], ys[j]});
            corners[i][j] = upright ? Vec2{std::round(p.x), std::round(p.y)} : p;
        }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            // Rounding can bring two edges onto the same pixel, leaving a thin slice with no area.
            if (upright && (corners[i][j].x == corners[i + 1][j].x || corners[i][j].y == corners[i][j + 1].y))
                continue;
            context.list.Quad(texture,
                              {corners[i][j], corners[i + 1][j], corners[i + 1][j + 1], corners[i][j + 1]},
                              {Vec2{us[i], vs[j]}, Vec2{us[i + 1], vs[j]}, Vec2{us[i + 1], vs[j + 1]},
                               Vec2{us[i], vs[j + 1]}},
                              {tint, tint, tint, tint});
        }
}

void UIImage::DrawRadial(UIDrawContext& context, const UIRect& rect, DrawTexture texture, Rgba8 tint) {
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    // Adds one vertex and hands back its index. BeginTriangles is called just before Vertex so the
    // index belongs to the vertex that follows. The texture's v is flipped against the unit
    // square's y.
    auto point = [&](Vec2 unit, int& index) {
        Vec2 canvas{rect.x + (unit.x + 0.5f) * rect.width, rect.y + (unit.y + 0.5f) * rect.height};
        index = context.list.BeginTriangles(texture);
        context.list.Vertex(context.Pixel(canvas), tint, {unit.x + 0.5f, 0.5f - unit.y});
    };
    // Rounded up and at least one, so a sliver such as 0.01 still gets a triangle.
    int segments = std::max(1, int(std::ceil(RadialSegments * amount)));
    // SquareEdge measures angles clockwise from the top, so a negative sweep runs anticlockwise
    // from the same start.
    float sweep = amount * 2 * Mathf::PI * (fillClockwise ? 1.f : -1.f);
    int centre = 0, previous = 0, current = 0;
    point({0, 0}, centre);
    point(SquareEdge(0), previous);
    // A fan around the centre: each triangle reuses the last edge point of the one before, so
    // neighbours share an edge exactly.
    for (int i = 1; i <= segments; ++i) {
        point(SquareEdge(sweep * float(i) / float(segments)), current);
        context.list.Index(centre);
        context.list.Index(previous);
        context.list.Index(current);
        previous = current;
    }
}
