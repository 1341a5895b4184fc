#pragma once
// Draws a line (or lines split at '\n') of text centred vertically on its object. In WORLD space
// `fontSize` is the em size in world units and the text follows the object's transform; in SCREEN
// space the transform's position is in screen pixels (origin lower left) and `fontSize` in pixels,
// for labels laid over the view. Rendered strings are cached, so an unchanged label costs no text
// rendering.
#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/render/Renderer.h"

class Font;

enum class TextAlignment { LEFT, CENTER, RIGHT };
enum class TextSpace { WORLD, SCREEN };

class TextRenderer : public Renderer {
public:
    std::string text;
    std::shared_ptr<Font> font; // none: DejaVu Sans
    float fontSize = 0.5f;
    Color color;
    TextAlignment alignment = TextAlignment::CENTER;
    TextSpace space = TextSpace::WORLD;

    static void Reflect(TypeBuilder<TextRenderer>& t);
    void Draw(DrawList& list) override;
    bool InWorldSpace() const override { return space == TextSpace::WORLD; }
};
