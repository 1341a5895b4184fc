#pragma once
// Draws a sprite centred on its object, tinted by `color` (alpha included) and mirrored on x or y.
#include <memory>

#include "platform/base/Math.h"
#include "platform/render/Renderer.h"

class Sprite;

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);
    void Draw(DrawList& list) override;
};
