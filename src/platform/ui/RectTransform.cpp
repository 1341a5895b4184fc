/*
 * Stores anchors, offsets and pivot and raises the shared layout version in every setter, so that
 * a canvas's next layout pass can turn them into a concrete rectangle through FromParent.
 */
#include "platform/ui/RectTransform.h"

#include "platform/loading/TypeRegistry.h"

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("offsetMin", &RectTransform::_offsetMin)
        .Field("offsetMax", &RectTransform::_offsetMax)
        .Field("pivot", &RectTransform::_pivot);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    MarkLayoutDirty();
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    _offsetMin = min;
    _offsetMax = max;
    MarkLayoutDirty();
}

void RectTransform::SetPivot(Vec2 pivot) {
    _pivot = pivot;
    MarkLayoutDirty();
}

void RectTransform::FillParent() {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({0, 0}, {0, 0});
}

void RectTransform::SetSize(Vec2 size) {
    // The midpoint is kept and only the spread changes: offsets -10 and 30 have their middle at
    // 10, so a size of 100 gives -40 and 60.
    Vec2 centre = (_offsetMin + _offsetMax) * 0.5f;
    SetOffsets(centre - size * 0.5f, centre + size * 0.5f);
}

UIRect RectTransform::FromParent(const UIRect& parent) const {
    Vec2 min{parent.x + _anchorMin.x * parent.width + _offsetMin.x,
             parent.y + _anchorMin.y * parent.height + _offsetMin.y};
    Vec2 max{parent.x + _anchorMax.x * parent.width + _offsetMax.x,
             parent.y + _anchorMax.y * parent.height + _offsetMax.y};
    // Edges that cross collapse to zero size at min instead of giving a negative width or height.
    return UIRect::FromMinMax(min, {std::max(max.x, min.x), std::max(max.y, min.y)});
}
