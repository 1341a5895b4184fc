#pragma once
// The root of a user interface: lays out the UI elements below its object and draws them over the
// game world, after the camera's passes. The canvas scaler on the same object (or, without one, a
// reference of 1080 x 1920 matched halfway) sets the pixels per canvas unit; the canvas's rectangle is
// the screen in canvas units. Elements draw in tree order, a parent before its children, clipped by
// elements with a mask. Layout runs only on frames where something changed; LayOutNow forces it.
#include <vector>

#include "platform/base/Object.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIRect.h"

class Transform;
class UIDropdown;
class UIElement;
struct UIDrawContext;
template <class T>
class TypeBuilder;

class UICanvas : public Renderer {
public:
    static void Reflect(TypeBuilder<UICanvas>&) {}

    bool IsOverlay() const override { return true; }
    bool InWorldSpace() const override { return false; }
    void Draw(DrawList& list) override;

    // Target pixels per canvas unit, for the current screen.
    float Scale() const;
    Vec2 Size() const;
    UIRect RootRect() const { return {0, 0, Size().x, Size().y}; }
    // Screen pixels (origin lower left) to canvas units.
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen / Scale(); }

    // Lays out every element at once when something changed since the last pass.
    void LayOutNow();
    // An element's preferred size in canvas units (wrapping text to `width` when above 0).
    Vec2 PreferredSize(UIElement& element, float width);

    // The frontmost element at `point` (canvas units) that takes pointer input, or none.
    UIElement* HitTest(Vec2 point) const;

    // The open dropdown list, drawn over everything and hit first; none when closed.
    void SetPopup(UIDropdown* popup);
    UIDropdown* Popup() const;

    void AddAnimating(UIElement& element);
    // Advances show and hide animations by `seconds` of unscaled time.
    void Animate(float seconds);

    void OnApplicationPause() override;

private:
    void LayOut(Transform& node, const UIRect& parent, bool placed);
    void DrawNode(Transform& node, DrawList& list, const Affine2D& animation, float alpha);
    void DrawFocus(DrawList& list);
    UIElement* Hit(Transform& node, Vec2 point) const;

    unsigned _laidOutVersion = 0;
    int _laidOutWidth = 0;
    int _laidOutHeight = 0;
    Affine2D _canvasToPixels;
    float _drawScale = 1;
    Ref<UIDropdown> _popup;
    std::vector<Ref<UIElement>> _animating;
    std::vector<Ref<UIElement>> _animatingNext;
};
