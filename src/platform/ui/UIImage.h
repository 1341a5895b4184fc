#pragma once
// A picture (or a plain colour without one) over an element's rectangle: tinted by `color`, optionally
// keeping the picture's aspect, cut into nine slices by `border` (picture pixels: left, bottom, right,
// top) so the corners keep their size, or partly filled horizontally, vertically or radially. A
// control on the same element tints it by its state (hover, pressed, disabled).
#include <memory>

#include "platform/base/Math.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UIVisual.h"

class Sprite;
class UITagHandler;
template <class T>
class TypeBuilder;

enum class FillMethod { NONE, HORIZONTAL, VERTICAL, RADIAL };

class UIImage : public UIVisual {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool preserveAspect = false;
    float border[4] = {0, 0, 0, 0};
    FillMethod fillMethod = FillMethod::NONE;
    float fillAmount = 1;
    // Horizontal fills grow from the left, vertical ones from the bottom, radial ones from the top
    // clockwise; false reverses them.
    bool fillClockwise = true;
    // Set when the picture named in the layout could not be loaded: nothing of it is drawn.
    bool missingSprite = false;

    static void Reflect(TypeBuilder<UIImage>& t);
    // <image>: white until coloured; <panel>: clear until coloured (a plain container).
    static const UITagHandler& TagHandler();
    static const UITagHandler& PanelHandler();
    // The root <layout> of a file, a clear panel.
    static const UITagHandler& LayoutHandler();
    void DrawUI(UIDrawContext& context, const UIRect& rect) override;
    Vec2 PreferredSize(float scale, float width) override;

    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

private:
    void DrawSliced(UIDrawContext& context, const UIRect& rect, DrawTexture texture, Rgba8 tint);
    void DrawRadial(UIDrawContext& context, const UIRect& rect, DrawTexture texture, Rgba8 tint);
};
