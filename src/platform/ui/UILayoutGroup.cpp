/*
 * Measures and places the children of a row, column or grid. The tag handlers create a group of a
 * fixed kind and fill its settings from attributes. Preferred reports the room the group needs and
 * Arrange writes the final rectangles; both visit children through ForEachChild and ask the canvas
 * for their sizes, so a change to the gap or size rules of one has to be matched in the other.
 * Padding is indexed left, bottom, right, top, and y goes up.
 */
#include "platform/ui/UILayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UITagHandler.h"
#include "platform/ui/UIValues.h"

namespace {
class GroupHandler final : public UITagHandler {
public:
    GroupHandler(std::string tag, LayoutKind kind) : UITagHandler(std::move(tag)), _kind(kind) {}
    void Create(UIElement& element) const override {
        auto* group = element.GetSceneObject().AddComponent<UILayoutGroup>();
        group->kind = _kind;
        if (_kind == LayoutKind::HORIZONTAL) group->childAlignment = TextAnchor::MIDDLE_LEFT;
        element.FindComponents();
    }
    AttributeResult Apply(UIElement& element, std::string_view name, std::string_view value,
                          std::string& error) const override {
        UILayoutGroup& g = *element.Group();
        bool ok = true;
        if (name == "padding")
            ok = uivalue::ParseEdges(value, g.padding, error);
        else if (name == "spacing") {
            float s = 0;
            // A pair sets the two axes apart; a value that does not parse as a pair is read as one
            // number for both.
            if (uivalue::ParseVec2(value, g.spacing, error)) return AttributeResult::APPLIED;
            ok = uivalue::ParseFloat(value, s, error);
            g.spacing = {s, s};
        } else if (name == "childAlignment")
            ok = uivalue::ParseEnum(value, g.childAlignment, error);
        else if (name == "fitChildren")
            ok = uivalue::ParseBool(value, g.fitChildren, error);
        else if (name == "cellSize")
            ok = uivalue::ParseVec2(value, g.cellSize, error);
        else if (name == "columns") {
            ok = uivalue::ParseInt(value, g.columns, error);
            if (ok && (g.columns < 0 || g.columns > 1000)) {
                error = "'" + std::string(value) + "' is outside 0 to 1000";
                ok = false;
            }
        } else
            return AttributeResult::UNKNOWN;
        return ok ? AttributeResult::APPLIED : AttributeResult::BAD;
    }

private:
    LayoutKind _kind;
};

// Splits spare room by weight: 90 units with weight 1 of a total of 3 gives 30. Without any weight
// the share is 0, which also avoids dividing by zero.
float AlongShare(float leftover, float weight, float totalWeight) {
    return totalWeight > 0 ? leftover * weight / totalWeight : 0.f;
}
} // namespace

const UITagHandler& UILayoutGroup::HorizontalHandler() {
    static const GroupHandler handler("horizontal", LayoutKind::HORIZONTAL);
    return handler;
}

const UITagHandler& UILayoutGroup::VerticalHandler() {
    static const GroupHandler handler("vertical", LayoutKind::VERTICAL);
    return handler;
}

const UITagHandler& UILayoutGroup::GridHandler() {
    static const GroupHandler handler("grid", LayoutKind::GRID);
    return handler;
}

template <class F>
void UILayoutGroup::ForEachChild(F&& f) {
    // Counting, measuring and placing share this filter, so an index in one pass means the same
    // child in the next.
    for (Transform* child : GetTransform().Children()) {
        SceneObject& o = child->GetSceneObject();
        if (!o.ActiveSelf()) continue;
        UIElement* e = o.GetComponent<UIElement>();
        if (e && !e->ignoreLayout) f(*e);
    }
}

int UILayoutGroup::Columns(float innerWidth) const {
    if (columns > 0) return columns;
    // n cells need n widths but n - 1 gaps, so one gap is added to the room first: width 320,
    // cells of 100 and spacing 10 give 330 / 110 = 3. The lower bound on the divisor guards
    // against a zero or negative pitch.
    const float fit = std::floor((innerWidth + spacing.x) / std::max(cellSize.x + spacing.x, 1e-3f));
    // Clamped before the conversion: a huge or non-finite quotient is no column count.
    return int(std::clamp(std::isfinite(fit) ? fit : 1.f, 1.f, 10000.f));
}

Vec2 UILayoutGroup::Preferred(UICanvas& canvas, float width) {
    float innerWidth = std::max(0.f, width - padding[0] - padding[2]);
    Vec2 size{0, 0};
    int count = 0;
    if (kind == LayoutKind::GRID) {
        ForEachChild([&](UIElement&) { ++count; });
        // Rows are rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3. The width below
        // counts all the columns even when there are fewer children, while Arrange trims them.
        int cols = Columns(innerWidth), rows = (count + cols - 1) / cols;
        size = {cols * cellSize.x + (cols - 1) * spacing.x,
                rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
    } else {
        bool vertical = kind == LayoutKind::VERTICAL;
        ForEachChild([&](UIElement& e) {
            // A column's children are measured at the inner width, since their height may depend
            // on it; a row has no width to hand out yet and passes -1.
            Vec2 p = canvas.PreferredSize(e, vertical ? innerWidth : -1);
            if (vertical)
                size = {std::max(size.x, p.x), size.y + p.y};
            else
                size = {size.x + p.x, std::max(size.y, p.y)};
            ++count;
        });
        float gaps = float(std::max(0, count - 1));
        if (vertical)
            size.y += gaps * spacing.y;
        else
            size.x += gaps * spacing.x;
    }
    return {size.x + padding[0] + padding[2], size.y + padding[1] + padding[3]};
}

void UILayoutGroup::Arrange(const UIRect& rect, UICanvas& canvas) {
    UIRect inner{rect.x + padding[0], rect.y + padding[1],
                 std::max(0.f, rect.width - padding[0] - padding[2]),
                 std::max(0.f, rect.height - padding[1] - padding[3])};
    // Relies on TextAnchor being numbered row by row from the top, three to a row: value 3 gives
    // column 0 and row 1, so alignX is 0 and alignY 0.5. An alignY of 1 is the top.
    int column = int(childAlignment) % 3, row = int(childAlignment) / 3;
    float alignX = column * 0.5f, alignY = 1 - row * 0.5f;
    if (kind == LayoutKind::GRID) {
        int count = 0;
        ForEachChild([&](UIElement&) { ++count; });
        // Unused columns are trimmed so that a short row is aligned by its real width: 2 children
        // in 5 columns make a block of 2. The minimum of 1 keeps an empty group from dividing by
        // zero.
        int cols = std::min(Columns(inner.width), std::max(count, 1)), rows = (count + cols - 1) / cols;
        Vec2 block{cols * cellSize.x + (cols - 1) * spacing.x,
                   rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
        float left = inner.x + (inner.width - block.x) * alignX;
        // The block's upper edge: with 300 units of height, a block of 100 and middle alignment it
        // lies 100 below the inner top.
        float top = inner.y + inner.height - (inner.height - block.y) * (1 - alignY);
        int i = 0;
        ForEachChild([&](UIElement& e) {
            int c = i % cols, r = i / cols;
            // A rectangle starts at its lower edge, hence r + 1 heights: with cells of 100 and
            // spacing 10, the second row starts 210 below `top`.
            e.Rect().SetComputedRect({left + c * (cellSize.x + spacing.x),
                                      top - (r + 1) * cellSize.y - r * spacing.y, cellSize.x, cellSize.y});
            ++i;
        });
        return;
    }
    bool vertical = kind == LayoutKind::VERTICAL;
    float along = vertical ? inner.height : inner.width, across = vertical ? inner.width : inner.height;
    float used = 0, weights = 0;
    int count = 0;
    ForEachChild([&](UIElement& e) {
        Vec2 p = canvas.PreferredSize(e, vertical ? inner.width : -1);
        used += vertical ? p.y : p.x;
        weights += vertical ? e.flexibleHeight : e.flexibleWidth;
        ++count;
    });
    float spacingAlong = vertical ? spacing.y : spacing.x;
    used += std::max(0, count - 1) * spacingAlong;
    float leftover = along - used;
    // Alignment matters along the axis only when there is spare room and no flexible child to take
    // it. When the children need more than there is, they start at the edge and run past the far
    // end.
    float start = weights > 0 || leftover <= 0 ? 0.f : leftover * (vertical ? 1 - alignY : alignX);
    float position = start;
    ForEachChild([&](UIElement& e) {
        Vec2 p = canvas.PreferredSize(e, vertical ? inner.width : -1);
        // With 100 left over and weights 1 and 3, the children grow by 25 and 75; without leftover
        // they keep their preferred size and are not shrunk.
        float size =
            (vertical ? p.y : p.x) +
            (leftover > 0 ? AlongShare(leftover, vertical ? e.flexibleHeight : e.flexibleWidth, weights)
                          : 0.f);
        float cross = fitChildren ? across : std::min(across, vertical ? p.x : p.y);
        float crossStart = fitChildren ? 0.f : (across - cross) * (vertical ? alignX : alignY);
        // `position` counts down from the top in a column, so the child's own size is subtracted
        // as well to reach its lower edge.
        if (vertical)
            e.Rect().SetComputedRect(
                {inner.x + crossStart, inner.y + inner.height - position - size, cross, size});
        else
            e.Rect().SetComputedRect({inner.x + position, inner.y + crossStart, size, cross});
        position += size + spacingAlong;
    });
}
