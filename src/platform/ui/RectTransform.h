#pragma once
// The rectangle of a UI element, relative to its parent's: min = parent.min + anchorMin * parent.size +
// offsetMin, max = parent.min + anchorMax * parent.size + offsetMax (canvas units). The pivot is the
// origin of the show/hide scale only; it never feeds into layout. A layout group on the parent places
// its children itself. Setters mark the canvas for a new layout pass.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"

template <class T>
class TypeBuilder;

class RectTransform : public Component {
public:
    static void Reflect(TypeBuilder<RectTransform>& t);

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 OffsetMin() const { return _offsetMin; }
    Vec2 OffsetMax() const { return _offsetMax; }
    Vec2 Pivot() const { return _pivot; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetOffsets(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    // Stretches over the parent's whole rectangle.
    void FillParent();
    // Size set by the offsets (the rectangle's size when both anchors are equal).
    Vec2 SizeDelta() const { return _offsetMax - _offsetMin; }
    // Changes the size keeping the rectangle's centre between its anchors; a layout group may override.
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, SizeDelta().y}); }
    void SetHeight(float height) { SetSize({SizeDelta().x, height}); }

    // Where the last layout pass put the rectangle, in canvas units.
    const UIRect& Rect() const { return _rect; }
    // Used by the layout pass.
    void SetComputedRect(const UIRect& rect) { _rect = rect; }
    UIRect FromParent(const UIRect& parent) const;

    // Rises with every change anywhere, so a canvas knows when to lay out again.
    static unsigned LayoutVersion() { return _layoutVersion; }
    static void MarkLayoutDirty() { ++_layoutVersion; }

    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }

private:
    Vec2 _anchorMin{0, 0};
    Vec2 _anchorMax{1, 1};
    Vec2 _offsetMin{0, 0};
    Vec2 _offsetMax{0, 0};
    Vec2 _pivot{0.5f, 0.5f};
    UIRect _rect;
    static inline unsigned _layoutVersion = 1;
};
