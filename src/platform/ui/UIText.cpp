/*
 * Breaks text into lines measured in whole pixels and draws each line as one textured quad.
 * Measuring and drawing both call LayOut first, which fills the shared line list, widths and line
 * height and does nothing while text, pixel size, wrap width and font stay the same. Results are
 * divided by the scale to return to canvas units.
 */
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "platform/loading/TypeRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIAttributes.h"
#include "platform/ui/UIElement.h"

namespace {
constexpr int LargestPixelSize = 512;

// Size 14 at scale 1.5 gives 21 pixels. A tiny size that rounds to 0 becomes 1, and large ones
// stop at 512.
int PixelSize(float fontSize, float scale) {
    return std::clamp(Mathf::ClampToInt(std::round(fontSize * scale)), 1, LargestPixelSize);
}

// Relies on the anchors being numbered row by row from the upper left, three to a row: value 5 is
// column 2, which gives 1 for the right edge, and row 1, which Vertical turns into 0.5.
float Horizontal(TextAnchor a) {
    int column = int(a) % 3;
    return column * 0.5f;
}

float Vertical(TextAnchor a) {
    int row = int(a) / 3;
    return 1 - row * 0.5f; // upper 1, middle 0.5, lower 0
}

class TextHandler final : public UITagHandler {
public:
    TextHandler() : UITagHandler("text") {}
    void Create(UIElement& element) const override { element.GetSceneObject().AddComponent<UIText>(); }
    AttributeResult Apply(UIElement& element, std::string_view name, std::string_view value,
                          std::string& error) const override {
        // Dereferences the text component, so Create must have run on the element first.
        return uiattr::ApplyText(*element.Text(), name, value, error, true);
    }
};
} // namespace

const UITagHandler& UIText::TagHandler() {
    static const TextHandler handler;
    return handler;
}

void UIText::Reflect(TypeBuilder<UIText>& t) {
    t.Field("text", &UIText::_text)
        .Field("font", &UIText::font)
        .Field("fontSize", &UIText::fontSize)
        .Field("color", &UIText::color)
        .Field("alignment", &UIText::alignment)
        .Field("wrap", &UIText::wrap)
        .Field("outlineColor", &UIText::outlineColor)
        .Field("outlineWidth", &UIText::outlineWidth)
        .Field("shadowColor", &UIText::shadowColor)
        .Field("shadowOffset", &UIText::shadowOffset);
}

// Setting the same text again costs no new layout. A change marks the rectangles too, since the
// preferred size may differ.
void UIText::SetText(std::string_view text) {
    if (_text == text) return;
    _text = text;
    _dirty = true;
    RectTransform::MarkLayoutDirty();
}

const Font& UIText::Face() const {
    return font ? *font : *Font::Default();
}

void UIText::LayOut(int pixelSize, int wrapPixels) {
    const Font& face = Face();
    // The font is compared by address. Asking in turn for two different wrap widths lays the text
    // out again each time.
    if (!_dirty && pixelSize == _laidOutSize && wrapPixels == _laidOutWrap && &face == _laidOutFont) return;
    _dirty = false;
    _laidOutSize = pixelSize;
    _laidOutWrap = wrapPixels;
    _laidOutFont = &face;
    _lines.clear();
    _lineWidths.clear();
    _lineHeight = face.LineHeight(pixelSize);
    auto width = [&](std::string_view s) { return face.MeasureText(s, pixelSize).x; };
    std::string_view rest = _text;
    // Runs at least once, so empty text still gives one empty line, and "a\n" gives two: "a" and
    // an empty one.
    while (true) {
        std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view paragraph = rest.substr(0, end);
        if (wrapPixels <= 0) {
            _lines.emplace_back(paragraph);
        } else {
            // Greedy: add words while the line fits; a word wider than the line stands alone.
            std::string line;
            std::size_t i = 0;
            while (i <= paragraph.size()) {
                std::size_t next = std::min(paragraph.find(' ', i), paragraph.size());
                std::string_view word = paragraph.substr(i, next - i);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // If "aa bb" measures 45 and "aa bb cc" 70, a width of 50 gives "aa bb" and "cc".
                // The test for an empty line keeps an overlong first word from leaving a blank
                // line before it.
                if (!line.empty() && width(candidate) > float(wrapPixels)) {
                    _lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                i = next + 1;
            }
            _lines.push_back(line);
        }
        if (end >= rest.size()) break;
        rest.remove_prefix(end + 1);
    }
    for (const std::string& line : _lines)
        _lineWidths.push_back(line.empty() ? 0.f : width(line));
}

Vec2 UIText::PreferredSize(float scale, float wrapWidth) {
    // Returns before the divisions by the scale below.
    if (scale <= 0) return {-1, -1};
    int pixelSize = PixelSize(fontSize, scale);
    // A wrap width of 0 pixels turns wrapping off in LayOut. At scale 2, a widest line of 150
    // pixels and three lines of 40 give a size of 75 by 60.
    LayOut(pixelSize, wrap && wrapWidth > 0 ? Mathf::ClampToInt(wrapWidth * scale) : 0);
    float widest = 0;
    for (float w : _lineWidths)
        widest = std::max(widest, w);
    return {widest / scale, _lineHeight * float(_lines.size()) / scale};
}

void UIText::DrawUI(UIDrawContext& context, const UIRect& rect) {
    if (_text.empty() || context.alpha <= 0) return;
    int pixelSize = PixelSize(fontSize, context.scale);
    LayOut(pixelSize, wrap ? Mathf::ClampToInt(rect.width * context.scale) : 0);
    // Shadow, then outline, then the text itself, so each is drawn over the one before.
    if (shadowColor.a > 0)
        DrawLines(context, rect, pixelSize, Vec2{shadowOffset.x, -shadowOffset.y} * context.scale,
                  shadowColor);
    if (outlineColor.a > 0) {
        // At least one pixel wide, so a thin outline does not vanish at small scales. The text is
        // drawn eight times around a circle in steps of 45 degrees; the third copy, for example,
        // is offset by (0, w).
        float w = std::max(1.f, outlineWidth * context.scale);
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * Mathf::PI / 4;
            DrawLines(context, rect, pixelSize, Vec2{std::cos(a), std::sin(a)} * w, outlineColor);
        }
    }
    DrawLines(context, rect, pixelSize, {0, 0}, color);
}

// Reads the lines, widths and height left by LayOut, which must have run just before with the same
// pixel size. The offset is in pixels and is added after the conversion from canvas units.
void UIText::DrawLines(UIDrawContext& context, const UIRect& rect, int pixelSize, Vec2 offset, Color c) {
    c = context.Faded(c);
    if (c.a <= 0) return;
    Rgba8 tint = DrawList::ToRgba8(c);
    const Font& face = Face();
    float scale = context.scale;
    float blockHeight = _lineHeight * float(_lines.size()) / scale;
    // These weights share out the free space. In a rectangle at y 0, 100 high, a block of 40 has
    // its top at 100 for upper, 70 for middle and 40 for lower.
    float h = Horizontal(alignment), v = Vertical(alignment);
    // Top of the block in canvas units.
    float top = rect.y + rect.height - (rect.height - blockHeight) * (1 - v);
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        // An empty line draws nothing but keeps its height, because each line's top is worked out
        // from its index.
        if (_lines[i].empty()) continue;
        DrawTexture texture = context.list.TextTexture(face, pixelSize, 0, _lines[i]);
        if (!texture) continue;
        // The quad takes the texture's own size, while the alignment below uses the measured
        // width. A line of 80 pixels at scale 2, centred in a width of 200, starts 80 units from
        // the left edge.
        float w = float(texture.width) / scale, th = float(texture.height) / scale;
        float left = rect.x + (rect.width - _lineWidths[i] / scale) * h;
        float lineTop = top - float(i) * _lineHeight / scale;
        Vec2 tl = context.Pixel({left, lineTop}) + offset,
             br = context.Pixel({left + w, lineTop - th}) + offset;
        context.list.Quad(texture, {Vec2{tl.x, br.y}, br, Vec2{br.x, tl.y}, tl},
                          DrawList::QuadUvs(false, false), {tint, tint, tint, tint});
    }
}
