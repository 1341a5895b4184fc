#pragma once
// Something a UI element draws over its rectangle (a picture, a label, a control's parts). The canvas
// draws an element's visuals in the order they were added, then its children.
#include "platform/base/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"

class DrawList;

struct UIDrawContext {
    DrawList& list;
    Affine2D toPixels; // canvas units to target pixels, the element's animation included
    float alpha = 1;   // opacity of the element and its ancestors
    float scale = 1;   // target pixels per canvas unit

    Vec2 Pixel(Vec2 canvas) const { return toPixels.Apply(canvas); }
    Color Faded(Color c) const { return {c.r, c.g, c.b, c.a * alpha}; }
};

class UIVisual : public Component {
public:
    virtual void DrawUI(UIDrawContext& context, const UIRect& rect) = 0;
    // The size its content asks for in canvas units (x or y below 0: no opinion), wrapping text to
    // `width` when that is above 0.
    virtual Vec2 PreferredSize(float /*scale*/, float /*width*/) { return {-1, -1}; }
};
