#pragma once
// Places the child elements of its element (those active and not `ignoreLayout`) in a row
// (HORIZONTAL), a column (VERTICAL) or a grid of `cellSize` cells, inside `padding` (left, bottom,
// right, top) with `spacing` between them. Along the row or column each child gets its preferred size,
// and leftover room goes to children with a flexible size; across, children fill the group unless
// `fitChildren` is off, when they keep their own size, lined up by `childAlignment`.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

class UICanvas;
class UIElement;
class UITagHandler;
template <class T>
class TypeBuilder;

enum class LayoutKind { HORIZONTAL, VERTICAL, GRID };

class UILayoutGroup : public Component {
public:
    LayoutKind kind = LayoutKind::VERTICAL;
    float padding[4] = {0, 0, 0, 0};
    Vec2 spacing{0, 0};
    TextAnchor childAlignment = TextAnchor::UPPER_CENTER;
    bool fitChildren = true;
    Vec2 cellSize{100, 100};
    int columns = 0; // grid: 0 fits as many as the width takes

    static void Reflect(TypeBuilder<UILayoutGroup>&) {}
    static const UITagHandler& HorizontalHandler();
    static const UITagHandler& VerticalHandler();
    static const UITagHandler& GridHandler();

    // Sets the rectangles of the children placed inside `rect`.
    void Arrange(const UIRect& rect, UICanvas& canvas);
    // The size the children need, padding included.
    Vec2 Preferred(UICanvas& canvas, float width);

private:
    template <class F>
    void ForEachChild(F&& f);
    int Columns(float innerWidth) const;
};
