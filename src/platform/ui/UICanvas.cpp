/*
 * Lays out, draws and hit-tests the tree of elements below the canvas. A layout pass stores a
 * rectangle in each active element; drawing then adds the animation and records the drawn
 * transform and alpha, which hit testing inverts to find what lies under a point. Draw runs the
 * layout first, so its rectangles are current. Show and hide animations are advanced separately by
 * Animate, which changes no layout rectangle itself.
 */
#include "platform/ui/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Application.h"
#include "platform/render/DrawList.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDropdown.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UILayoutGroup.h"
#include "platform/ui/UISelectable.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITheme.h"
#include "platform/ui/UIVisual.h"

float UICanvas::Scale() const {
    // The floor keeps the scale above zero, because Size and ScreenToCanvas divide by it.
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>())
        return std::max(scaler->ScaleFactor(), 1e-4f);
    return CanvasScaler::ScaleWithScreen({1080, 1920}, 0.5f);
}

Vec2 UICanvas::Size() const {
    float s = Scale();
    return {float(Screen::Width()) / s, float(Screen::Height()) / s};
}

void UICanvas::LayOutNow() {
    // The version is shared by all RectTransforms, so a change under one canvas makes the others
    // lay out again too. The screen size is compared as well, since the root rectangle depends on
    // it.
    if (_laidOutVersion == RectTransform::LayoutVersion() && _laidOutWidth == Screen::Width() &&
        _laidOutHeight == Screen::Height())
        return;
    _laidOutVersion = RectTransform::LayoutVersion();
    _laidOutWidth = Screen::Width();
    _laidOutHeight = Screen::Height();
    UIRect root = RootRect();
    for (Transform* child : GetTransform().Children())
        LayOut(*child, root, false);
    // Text set while laying out (progress labels) may have moved the version on; one pass is enough.
    _laidOutVersion = RectTransform::LayoutVersion();
}

void UICanvas::LayOut(Transform& node, const UIRect& parent, bool placed) {
    SceneObject& o = node.GetSceneObject();
    // An inactive node ends the walk here, so it and its descendants keep the rectangles of an
    // earlier pass.
    if (!o.ActiveSelf()) return;
    UIElement* element = o.GetComponent<UIElement>();
    RectTransform* rt = element ? &element->Rect() : o.GetComponent<RectTransform>();
    // A child placed by its parent's group keeps the rectangle already stored in it; otherwise
    // anchors and offsets decide. A node without a RectTransform passes its parent's rectangle on
    // unchanged.
    UIRect rect = placed && rt ? rt->Rect() : rt ? rt->FromParent(parent) : parent;
    if (rt) rt->SetComputedRect(rect);
    // A layout is laid out with its root element, wherever its controller sits (several controllers
    // may share one object).
    if (LayoutController* layout = element ? element->Layout() : nullptr; layout && layout->Root() == element)
        layout->MarkLaidOut();
    UILayoutGroup* group = element ? element->Group() : nullptr;
    // Must come before the loop, because children marked as placed read the rectangles that the
    // group has given them.
    if (group) group->Arrange(rect, *this);
    for (Transform* child : node.Children()) {
        UIElement* e = child->GetSceneObject().GetComponent<UIElement>();
        LayOut(*child, rect, group && e && !e->ignoreLayout);
    }
}

Vec2 UICanvas::PreferredSize(UIElement& element, float width) {
    // Each axis is settled on its own: the offsets' size first, the content's where that is not
    // above 0, and a preferred size of 0 or more over both. Offsets of 200 x 0 around text of 150
    // x 40 give 200 x 40; a preferredWidth of 300 makes it 300 x 40.
    Vec2 result = element.Rect().SizeDelta();
    // Negative means no content size, so an element with neither group nor text keeps its offsets'
    // size.
    Vec2 content{-1, -1};
    if (UILayoutGroup* group = element.Group())
        content = group->Preferred(*this, width);
    else if (UIText* text = element.Text())
        content = text->PreferredSize(Scale(), width);
    if (content.x >= 0 && result.x <= 0) result.x = content.x;
    if (content.y >= 0 && result.y <= 0) result.y = content.y;
    if (element.preferredWidth >= 0) result.x = element.preferredWidth;
    if (element.preferredHeight >= 0) result.y = element.preferredHeight;
    return {std::max(result.x, 0.f), std::max(result.y, 0.f)};
}

void UICanvas::Draw(DrawList& list) {
    LayOutNow();
    _drawScale = Scale();
    // Canvas y runs upwards and pixel y downwards, hence the negative scale and the shift by the
    // height. At scale 2 on a target 1000 pixels high, the canvas point (10, 100) lands on pixel
    // (20, 800).
    _canvasToPixels = Affine2D{_drawScale, 0, 0, -_drawScale, 0, float(list.Height())};
    for (Transform* child : GetTransform().Children())
        DrawNode(*child, list, {}, 1);
    // Drawn after the whole tree, so the focus ring lies over every element and no mask clips it;
    // an open dropdown list still covers it.
    DrawFocus(list);
    if (UIDropdown* popup = _popup.Get(); popup && popup->IsOpen())
        if (UIElement* element = popup->Element()) {
            UIDrawContext context{list, _canvasToPixels * element->DrawnTransform(), element->DrawnAlpha(),
                                  _drawScale};
            popup->DrawOpenList(context);
        }
}

void UICanvas::DrawNode(Transform& node, DrawList& list, const Affine2D& parentAnimation, float parentAlpha) {
    SceneObject& o = node.GetSceneObject();
    if (!o.ActiveSelf()) return;
    UIElement* element = o.GetComponent<UIElement>();
    Affine2D animation = parentAnimation;
    float alpha = parentAlpha;
    if (element) {
        // Transform and alpha accumulate down the tree, so children move and fade with an animated
        // parent while their layout rectangles stay put.
        animation = parentAnimation * element->AnimationTransform(Size());
        alpha *= element->AnimationAlpha();
        element->SetDrawn(animation, alpha);
        // A node this faint is skipped with its whole subtree. The return comes after SetDrawn, so
        // the element's own state is recorded, and before PushClip, so the clip stack stays
        // balanced.
        if (alpha <= 0.001f) return;
        UIDrawContext context{list, _canvasToPixels * animation, alpha, _drawScale};
        const UIRect& rect = element->Rect().Rect();
        for (auto& component : o.Components())
            if (auto* visual = dynamic_cast<UIVisual*>(component.get()))
                if (visual->IsEnabled()) visual->DrawUI(context, rect);
        if (element->mask) {
            // The clip is pushed after the element's own visuals, so its mask cuts off its
            // descendants only. The corners are sorted because the y flip turns the canvas minimum
            // into the lower pixel edge.
            Vec2 a = context.Pixel(rect.Min()), b = context.Pixel(rect.Max());
            list.PushClip(
                {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
        }
    }
    for (Transform* child : node.Children())
        DrawNode(*child, list, animation, alpha);
    if (element && element->mask) list.PopClip();
}

void UICanvas::DrawFocus(DrawList& list) {
    UISystem* system = UISystem::Current();
    UISelectable* focused = system && system->FocusVisible() ? system->Focused() : nullptr;
    UIElement* element = focused ? focused->Element() : nullptr;
    // The focus belongs to the UI system, not to one canvas, so only the canvas that holds the
    // focused element draws the ring.
    if (!element || !element->TakesInput() ||
        element->GetSceneObject().GetComponentInParent<UICanvas>() != this)
        return;
    const UIRect& r = element->Rect().Rect();
    Affine2D toPixels = _canvasToPixels * element->DrawnTransform();
    Vec2 a = toPixels.Apply(r.Min()), b = toPixels.Apply(r.Max());
    float left = std::min(a.x, b.x), right = std::max(a.x, b.x), top = std::min(a.y, b.y),
          bottom = std::max(a.y, b.y);
    float w = std::max(2.f, UITheme::FocusWidth * _drawScale);
    auto ring = [&](float inset, float width, Color c) {
        Rgba8 rgba = DrawList::ToRgba8(c);
        // The band starts `inset` pixels outside the rectangle and extends `width` further; a
        // negative inset starts inside. The side strips leave out the top and bottom ones, so no
        // corner is painted twice.
        float l = left - inset - width, t = top - inset - width, r2 = right + inset, b2 = bottom + inset;
        float fullW = r2 - l + width, fullH = b2 - t + width;
        list.Rect({}, {l, t, fullW, width}, rgba);
        list.Rect({}, {l, b2, fullW, width}, rgba);
        list.Rect({}, {l, t + width, width, fullH - 2 * width}, rgba);
        list.Rect({}, {r2, t + width, width, fullH - 2 * width}, rgba);
    };
    // The three bands touch without a gap: with w at 4, the edge colour covers 4 to 6 pixels
    // outside, the focus colour 0 to 4 outside, and the edge colour again 2 pixels inside.
    ring(w, w * 0.5f, UITheme::FocusEdge);
    ring(0, w, UITheme::Focus);
    ring(-w * 0.5f, w * 0.5f, UITheme::FocusEdge);
}

UIElement* UICanvas::HitTest(Vec2 point) const {
    // The open list reaches beyond its dropdown's own rectangle, so the tree walk alone would miss
    // it.
    if (UIDropdown* popup = _popup.Get(); popup && popup->IsOpen())
        if (UIElement* element = popup->Element())
            if (popup->ListRect().Contains(element->DrawnTransform().Inverse().Apply(point))) return element;
    const auto& children = GetTransform().Children();
    // The reverse of the drawing order, so the element drawn last, and thus on top, is tried
    // first.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (UIElement* hit = Hit(**it, point)) return hit;
    return nullptr;
}

UIElement* UICanvas::Hit(Transform& node, Vec2 point) const {
    SceneObject& o = node.GetSceneObject();
    if (!o.ActiveInHierarchy()) return nullptr;
    UIElement* element = o.GetComponent<UIElement>();
    // An element that takes no input shuts out its whole subtree, whereas a filter of IGNORE
    // leaves the children reachable.
    if (element && !element->TakesInput()) return nullptr;
    bool inside =
        element && element->Rect().Rect().Contains(element->DrawnTransform().Inverse().Apply(point));
    // Children outside a mask are clipped away when drawn, so they must not be hit there either.
    if (element && element->mask && !inside) return nullptr;
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (UIElement* hit = Hit(**it, point)) return hit;
    return element && inside && element->pointerFilter != PointerFilter::IGNORE ? element : nullptr;
}

void UICanvas::SetPopup(UIDropdown* popup) {
    _popup = popup;
}

UIDropdown* UICanvas::Popup() const {
    return _popup.Get();
}

void UICanvas::AddAnimating(UIElement& element) {
    // An element is listed once, or it would be advanced twice in one frame.
    for (const Ref<UIElement>& e : _animating)
        if (e.Get() == &element) return;
    _animating.emplace_back(&element);
}

void UICanvas::Animate(float seconds) {
    if (_animating.empty()) return;
    // Callbacks may start new animations: they land in the list for the next frame.
    _animatingNext.clear();
    // The loop walks the swapped-out list while AddAnimating appends to the other, so additions
    // cannot invalidate the iteration. An element stays listed only while its Animate returns
    // true; references that have become null drop out.
    std::swap(_animating, _animatingNext);
    for (const Ref<UIElement>& ref : _animatingNext)
        if (UIElement* e = ref.Get())
            if (e->Animate(seconds)) AddAnimating(*e);
}

void UICanvas::OnApplicationPause() {
    if (UISystem* system = UISystem::Current()) system->CancelPresses();
}
