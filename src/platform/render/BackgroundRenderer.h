#pragma once
// Fills the whole view, behind or in front of other renderers by its sorting order, with its
// material: a sky gradient ("_Color0" at the bottom of the screen, "_Color1" at the top), or the
// material's texture stretched over the screen, tinted by `color`.
#include "platform/base/Math.h"
#include "platform/render/Renderer.h"

class BackgroundRenderer : public Renderer {
public:
    Color color;

    static void Reflect(TypeBuilder<BackgroundRenderer>& t);
    void Draw(DrawList& list) override;
    bool InWorldSpace() const override { return false; }
};
