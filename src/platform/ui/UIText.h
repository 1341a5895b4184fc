#pragma once
// A text label over an element's rectangle, in DejaVu Sans unless a font is given: `fontSize` in
// canvas units, colour, horizontal and vertical alignment, word wrapping to the rectangle's width, and
// an outline or a drop shadow so it reads on any background. Lines are laid out only when the text,
// size or width changes, and each line's picture comes from the render layer's text cache, so an
// unchanged label costs look-ups only.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/UIVisual.h"

class Font;
class UITagHandler;
template <class T>
class TypeBuilder;

enum class TextAnchor {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT
};

class UIText : public UIVisual {
public:
    std::shared_ptr<Font> font; // none: DejaVu Sans
    float fontSize = 40;
    Color color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::MIDDLE_CENTER;
    bool wrap = false;
    Color outlineColor{0, 0, 0, 0}; // alpha 0: no outline
    float outlineWidth = 3;         // canvas units
    Color shadowColor{0, 0, 0, 0};  // alpha 0: no shadow
    Vec2 shadowOffset{3, -3};       // canvas units

    static void Reflect(TypeBuilder<UIText>& t);
    static const UITagHandler& TagHandler();

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);

    void DrawUI(UIDrawContext& context, const UIRect& rect) override;
    Vec2 PreferredSize(float scale, float width) override;

    // The lines as last laid out (for tests).
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    const Font& Face() const;
    // Breaks the text into lines at `pixelSize`, wrapping at `wrapPixels` (0: only at '\n').
    void LayOut(int pixelSize, int wrapPixels);
    void DrawLines(UIDrawContext& context, const UIRect& rect, int pixelSize, Vec2 offsetPixels, Color c);

    std::string _text;
    std::vector<std::string> _lines;
    std::vector<float> _lineWidths; // pixels
    float _lineHeight = 0;          // pixels
    int _laidOutSize = -1;
    int _laidOutWrap = -1;
    const Font* _laidOutFont = nullptr;
    bool _dirty = true;
};
