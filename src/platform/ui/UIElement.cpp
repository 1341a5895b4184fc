/*
 * Turns an element's stored attribute text into rectangle, layout, input and animation settings,
 * and steps its show and hide animation. Initialise comes first: it copies the attributes from the
 * source node and finds the components that the later calls dereference. ApplyAttributes then
 * walks the stored text, trying the element's own names before handing the rest to the tag
 * handler. Show and Hide set a phase and register with the canvas, Animate moves `_progress`
 * between 0 and 1, and Finish returns to idle and calls the waiting callback. Changes that can
 * move other elements mark the layout dirty.
 */
#include "platform/ui/UIElement.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILayoutGroup.h"
#include "platform/ui/UISelectable.h"
#include "platform/ui/UITagHandler.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIValues.h"

namespace {
const std::string NoText;

// ApplyAttributes passes over these names, so they neither reach the tag handler nor raise an
// unknown-attribute warning.
bool IsBinding(std::string_view name) {
    return name == "onClick" || name == "onPointerDown" || name == "onPointerUp" ||
           name == "onValueChanged" || name == "onCancel";
}

// These two are worked out from the pivot and the current offsets, so ApplyAttributes leaves them
// for its second pass.
bool IsPlacement(std::string_view name) {
    return name == "size" || name == "position";
}

// Smoothstep: slow at both ends, with 0, 0.5 and 1 mapped to themselves. For t = 0.25 it gives
// 0.0625 * 2.5 = 0.15625.
float Ease(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}
} // namespace

void UIElement::Reflect(TypeBuilder<UIElement>& t) {
    t.Field("id", &UIElement::_id).Field("internalId", &UIElement::_internalId);
}

const std::string& UIElement::Tag() const {
    return _handler ? _handler->Tag() : NoText;
}

// The attributes are copied because the source node is shared and const; SetAttribute changes only
// this element's copy. Nothing takes effect here, not even the id, until ApplyAttributes runs.
void UIElement::Initialise(LayoutController* layout, const UITagHandler* handler,
                           std::shared_ptr<const LayoutNode> node, std::string file) {
    _layout = layout;
    _handler = handler;
    _source = std::move(node);
    _file = std::move(file);
    _attributes.clear();
    if (_source) _attributes = _source->attributes;
    FindComponents();
}

// Caches plain pointers, so a component added to the object later is not seen until this runs
// again. Only the rectangle is created when absent, which is why Rect() can return a reference
// while the other getters may return null.
void UIElement::FindComponents() {
    _rect = GetComponent<RectTransform>();
    if (!_rect) _rect = GetSceneObject().AddComponent<RectTransform>();
    _image = GetComponent<UIImage>();
    _text = GetComponent<UIText>();
    _selectable = GetComponent<UISelectable>();
    _group = GetComponent<UILayoutGroup>();
}

void UIElement::SetAttribute(std::string_view name, std::string_view value) {
    if (name == "id") _id = value;
    // An existing entry is overwritten in place, keeping its line number for messages and its
    // position. Position matters, since attributes apply in stored order and a later "anchorMin"
    // overrides half of an earlier "anchor".
    for (Attribute& a : _attributes)
        if (a.name == name) {
            a.value = value;
            return;
        }
    // An attribute added by code has no line of its own, so messages point at the element's line,
    // or 0 without a source.
    _attributes.push_back({std::string(name), std::string(value), _source ? _source->line : 0});
}

// An absent attribute and one stored as empty text look the same here; HasAttribute tells them
// apart. The reference points into `_attributes`, so don't hold it across a SetAttribute that may
// add an entry.
const std::string& UIElement::GetAttribute(std::string_view name) const {
    for (const Attribute& a : _attributes)
        if (a.name == name) return a.value;
    return NoText;
}

bool UIElement::HasAttribute(std::string_view name) const {
    return std::any_of(_attributes.begin(), _attributes.end(),
                       [&](const Attribute& a) { return a.name == name; });
}

// Handles the names that work on any tag. UNKNOWN means the tag handler should be asked next,
// while BAD ends the matter for this attribute, with the reason in `error`.
AttributeResult UIElement::ApplyOwn(std::string_view name, std::string_view value, std::string& error) {
    using uivalue::ParseBool;
    using uivalue::ParseFloat;
    using uivalue::ParseVec2;
    bool flag = false;
    Vec2 v;
    auto result = [](bool ok) { return ok ? AttributeResult::APPLIED : AttributeResult::BAD; };
    if (name == "id") {
        _id = value;
        return AttributeResult::APPLIED;
    }
    if (name == "internalId") {
        _internalId = value;
        return AttributeResult::APPLIED;
    }
    if (name == "active") {
        if (!ParseBool(value, flag, error)) return AttributeResult::BAD;
        // Activating during a hide cancels it; left in HIDING, the next Animate steps would run on
        // and deactivate the object again. Full progress also lets a running show end at its next
        // step.
        if (_phase == Phase::HIDING && flag) _phase = Phase::IDLE;
        if (flag) _progress = 1;
        GetSceneObject().SetActive(flag);
        return AttributeResult::APPLIED;
    }
    if (name == "anchorMin" || name == "anchorMax" || name == "anchor") {
        if (!ParseVec2(value, v, error)) return AttributeResult::BAD;
        // Both corners are set together, so the one not named is read back and passed through
        // unchanged. Plain "anchor" matches neither test and puts both corners on the same point.
        _rect->SetAnchors(name == "anchorMax" ? _rect->AnchorMin() : v,
                          name == "anchorMin" ? _rect->AnchorMax() : v);
        return AttributeResult::APPLIED;
    }
    if (name == "offsetMin" || name == "offsetMax") {
        if (!ParseVec2(value, v, error)) return AttributeResult::BAD;
        _rect->SetOffsets(name == "offsetMin" ? v : _rect->OffsetMin(),
                          name == "offsetMax" ? v : _rect->OffsetMax());
        return AttributeResult::APPLIED;
    }
    if (name == "pivot") {
        if (!ParseVec2(value, v, error)) return AttributeResult::BAD;
        _rect->SetPivot(v);
        return AttributeResult::APPLIED;
    }
    if (name == "preferredWidth") return result(ParseFloat(value, preferredWidth, error));
    if (name == "preferredHeight") return result(ParseFloat(value, preferredHeight, error));
    if (name == "flexibleWidth") return result(ParseFloat(value, flexibleWidth, error));
    if (name == "flexibleHeight") return result(ParseFloat(value, flexibleHeight, error));
    if (name == "ignoreLayout") return result(ParseBool(value, ignoreLayout, error));
    if (name == "mask") return result(ParseBool(value, mask, error));
    if (name == "blocking") {
        if (!ParseBool(value, flag, error)) return AttributeResult::BAD;
        // On an element with a control the value is still checked but otherwise has no effect; the
        // control's pointer filter stays as it is.
        if (!_selectable) pointerFilter = flag ? PointerFilter::STOP : PointerFilter::IGNORE;
        return AttributeResult::APPLIED;
    }
    if (name == "pointerFilter") return result(uivalue::ParseEnum(value, pointerFilter, error));
    if (name == "showAnimation") return result(uivalue::ParseEnum(value, showAnimation, error));
    if (name == "hideAnimation") return result(uivalue::ParseEnum(value, hideAnimation, error));
    if (name == "animation") {
        if (!uivalue::ParseEnum(value, showAnimation, error)) return AttributeResult::BAD;
        // Sets both directions, so a "hideAnimation" meant to differ has to be stored after
        // "animation".
        hideAnimation = showAnimation;
        return AttributeResult::APPLIED;
    }
    if (name == "duration" || name == "animationDuration") {
        if (!ParseFloat(value, animationDuration, error)) return AttributeResult::BAD;
        if (animationDuration < 0 || animationDuration > 60) {
            error = "'" + std::string(value) + "' is outside 0 to 60 seconds";
            return AttributeResult::BAD;
        }
        return AttributeResult::APPLIED;
    }
    // Without a control the name falls through to UNKNOWN, leaving it to the tag handler or a
    // warning.
    if (name == "interactable" && _selectable) {
        if (!ParseBool(value, flag, error)) return AttributeResult::BAD;
        _selectable->SetInteractable(flag);
        return AttributeResult::APPLIED;
    }
    return AttributeResult::UNKNOWN;
}

// Recovers the pivot's position from the offsets, replaces either it or the size, and writes both
// offsets back. With pivot (0.5, 0.5), size 100x40 and offsetMin (10, 20), the position is (60,
// 40); setting size 200x40 gives offsets (-40, 20) and (160, 60). The pivot point stays put when
// the size changes and the size stays when the position does, so the two may come in either order.
AttributeResult UIElement::ApplyPlacement(std::string_view name, std::string_view value, std::string& error) {
    Vec2 v;
    if (!uivalue::ParseVec2(value, v, error)) return AttributeResult::BAD;
    Vec2 pivot = _rect->Pivot();
    Vec2 size = _rect->SizeDelta();
    Vec2 position = _rect->OffsetMin() + Vec2{size.x * pivot.x, size.y * pivot.y};
    if (name == "size")
        size = v;
    else
        position = v;
    _rect->SetOffsets(position - Vec2{size.x * pivot.x, size.y * pivot.y},
                      position + Vec2{size.x * (1 - pivot.x), size.y * (1 - pivot.y)});
    return AttributeResult::APPLIED;
}

bool UIElement::ApplyAttributes(std::string& firstError, std::vector<std::string>* warnings) {
    bool ok = true;
    // Placement reads the pivot and anchors, so it goes last.
    for (int pass = 0; pass < 2; ++pass)
        for (const Attribute& a : _attributes) {
            // The first pass takes everything but size and position, the second only those; a
            // pivot written after a size in the file is therefore still in place when the size is
            // applied.
            if (IsBinding(a.name) || IsPlacement(a.name) != (pass == 1)) continue;
            std::string error;
            // Only the value handed on is translated. The stored text stays as written, so
            // applying again translates from the original and not from an earlier result.
            const std::string& value = a.name == "text" && Layout() ? Layout()->Translate(a.value) : a.value;
            AttributeResult r =
                pass == 1 ? ApplyPlacement(a.name, value, error) : ApplyOwn(a.name, value, error);
            // The handler sees only names the element itself did not know. It must not add
            // attributes to this element, because the loop holds references into `_attributes`.
            if (r == AttributeResult::UNKNOWN && _handler) r = _handler->Apply(*this, a.name, value, error);
            std::string where = _file + ":" + std::to_string(a.line) + ": ";
            if (r == AttributeResult::BAD) {
                // Only the first bad value is reported, but the loop goes on so the remaining
                // attributes still take effect.
                if (ok) firstError = where + "attribute '" + a.name + "' of <" + Tag() + ">: " + error;
                ok = false;
            } else if (r == AttributeResult::UNKNOWN && warnings) {
                warnings->push_back(where + "unknown attribute '" + a.name + "' on <" + Tag() + "> ignored");
            }
        }
    RectTransform::MarkLayoutDirty();
    return ok;
}

void UIElement::ApplyAttributes() {
    std::string error;
    // Unknown attributes pass silently here, since no warning list is given.
    if (!ApplyAttributes(error, nullptr)) Log::Error(error);
}

void UIElement::Show(std::function<void()> done) {
    // Has to be read before SetActive below, which would make an inactive element look as if it
    // had been shown already.
    bool wasShown = GetSceneObject().ActiveSelf() && _phase == Phase::IDLE;
    GetSceneObject().SetActive(true);
    // A callback still waiting from an earlier Show or Hide is replaced without being called.
    _done = std::move(done);
    // Nothing to animate, but the caller still gets its callback, from inside this call.
    if (wasShown) {
        Finish();
        return;
    }
    UICanvas* canvas = Canvas();
    if (showAnimation == UIAnimation::NONE || animationDuration <= 0 || !canvas) {
        _progress = 1;
        Finish();
        return;
    }
    // Finish leaves progress at 1 even after a hide, so a fresh show has to start from 0. A hide
    // interrupted at 0.4 keeps that value and turns back from there without a jump.
    if (_phase != Phase::SHOWING && _progress >= 1) _progress = 0;
    _phase = Phase::SHOWING;
    canvas->AddAnimating(*this);
}

void UIElement::Hide(std::function<void()> done) {
    _done = std::move(done);
    UICanvas* canvas = Canvas();
    // An element that can't be seen, or has no canvas or animation, is hidden within this call. It
    // is deactivated before Finish, so the callback finds it inactive.
    if (hideAnimation == UIAnimation::NONE || animationDuration <= 0 || !canvas ||
        !GetSceneObject().ActiveInHierarchy()) {
        _progress = 0;
        GetSceneObject().SetActive(false);
        Finish();
        return;
    }
    _phase = Phase::HIDING;
    canvas->AddAnimating(*this);
}

// With a duration of 0.25, a step of 0.05 seconds moves the progress by 0.2; a duration of 0 or
// less finishes in one step. Hiding runs the same progress downwards, which lets Show and Hide
// reverse each other midway.
bool UIElement::Animate(float seconds) {
    if (_phase == Phase::IDLE) return false;
    float step = animationDuration > 0 ? seconds / animationDuration : 1;
    _progress = std::clamp(_progress + (_phase == Phase::SHOWING ? step : -step), 0.f, 1.f);
    if ((_phase == Phase::SHOWING && _progress < 1) || (_phase == Phase::HIDING && _progress > 0))
        return true;
    if (_phase == Phase::HIDING) GetSceneObject().SetActive(false);
    Finish();
    return false;
}

void UIElement::Finish() {
    // Idle before the callback runs, so the callback may itself call Show or Hide.
    _phase = Phase::IDLE;
    if (_progress <= 0) _progress = 1; // shown at full size the next time it is activated
    RectTransform::MarkLayoutDirty();
    // The callback is moved out and the member cleared before the call. A callback that starts
    // another animation can then store a new one without destroying the function that is running
    // or having its own wiped afterwards.
    if (auto done = std::move(_done)) {
        _done = nullptr;
        done();
    }
}

// Looks at the element's own active flag only: under an inactive parent it can count as shown
// while TakesInput is false.
bool UIElement::IsShown() const {
    return GetSceneObject().ActiveSelf() && _phase != Phase::HIDING;
}

bool UIElement::TakesInput() const {
    return GetSceneObject().ActiveInHierarchy() && _phase != Phase::HIDING;
}

// Idle elements and animations other than a fade are drawn at full opacity.
float UIElement::AnimationAlpha() const {
    UIAnimation kind = _phase == Phase::SHOWING  ? showAnimation
                       : _phase == Phase::HIDING ? hideAnimation
                                                 : UIAnimation::NONE;
    return kind == UIAnimation::FADE ? Ease(_progress) : 1.f;
}

Affine2D UIElement::AnimationTransform(Vec2 canvasSize) const {
    UIAnimation kind = _phase == Phase::SHOWING  ? showAnimation
                       : _phase == Phase::HIDING ? hideAnimation
                                                 : UIAnimation::NONE;
    // The remaining share of the way: 1 at the start of a show, 0 at rest. For a left slide at
    // progress 0.25 on a canvas 800 wide, it is 0.84375, so the element is drawn 675 units to the
    // left.
    float away = 1 - Ease(_progress);
    switch (kind) {
    case UIAnimation::SLIDE_LEFT:
        return Affine2D::Translation({-away * canvasSize.x, 0});
    case UIAnimation::SLIDE_RIGHT:
        return Affine2D::Translation({away * canvasSize.x, 0});
    case UIAnimation::SLIDE_TOP:
        return Affine2D::Translation({0, away * canvasSize.y});
    case UIAnimation::SLIDE_BOTTOM:
        return Affine2D::Translation({0, -away * canvasSize.y});
    case UIAnimation::SCALE: {
        const UIRect& r = _rect->Rect();
        Vec2 pivot{r.x + r.width * _rect->Pivot().x, r.y + r.height * _rect->Pivot().y};
        // Kept just above zero because a scale of 0 would leave a transform without an inverse.
        float s = std::max(1 - away, 0.001f);
        // Moves the pivot to the origin, scales, and moves it back, so the element grows out of
        // its pivot and not the canvas origin.
        return Affine2D::Translation(pivot) * Affine2D::Scale(s, s) * Affine2D::Translation(-pivot);
    }
    default:
        return {};
    }
}

// Depth first: a child is tested before its descendants, and its whole subtree before the next
// sibling. The search stops at a child object without a UIElement, so elements beneath such an
// object are not found.
UIElement* UIElement::FindByInternalId(std::string_view internalId) const {
    for (Transform* child : GetTransform().Children())
        if (UIElement* e = child->GetSceneObject().GetComponent<UIElement>()) {
            if (e->_internalId == internalId) return e;
            if (UIElement* found = e->FindByInternalId(internalId)) return found;
        }
    return nullptr;
}

UIElement* UIElement::FindById(std::string_view id) {
    if (_id == id) return this;
    for (Transform* child : GetTransform().Children())
        if (UIElement* e = child->GetSceneObject().GetComponent<UIElement>())
            if (UIElement* found = e->FindById(id)) return found;
    return nullptr;
}

void UIElement::ChildElements(std::vector<UIElement*>& out) const {
    for (Transform* child : GetTransform().Children())
        if (UIElement* e = child->GetSceneObject().GetComponent<UIElement>()) out.push_back(e);
}

UIElement* UIElement::ParentElement() const {
    Transform* parent = GetTransform().GetParent();
    return parent ? parent->GetSceneObject().GetComponent<UIElement>() : nullptr;
}

UIElement* UIElement::Clone() const {
    LayoutController* layout = Layout();
    return layout ? layout->CloneElement(*this) : nullptr;
}

void UIElement::AddChild(UIElement& child) {
    child.GetTransform().SetParent(&GetTransform(), false);
    // A layout group places the child itself, so in that case the child keeps its rectangle
    // attributes.
    if (!_group) {
        // The fit holds when the child's attributes are applied again.
        std::erase_if(child._attributes, [](const Attribute& a) {
            return a.name == "anchorMin" || a.name == "anchorMax" || a.name == "anchor" ||
                   a.name == "offsetMin" || a.name == "offsetMax" || a.name == "size" || a.name == "position";
        });
        child.Rect().FillParent();
    }
    RectTransform::MarkLayoutDirty();
}

void UIElement::RemoveChildren(const std::function<bool(UIElement&)>& remove) {
    std::vector<UIElement*> children;
    // Works on a copy of the list, since unparenting below changes the children that would
    // otherwise be walked.
    ChildElements(children);
    for (UIElement* child : children) {
        if (remove && !remove(*child)) continue;
        // Out of the tree at once, so the same frame can fill the container again.
        child->GetSceneObject().SetActive(false);
        child->GetTransform().SetParent(nullptr, false);
        Engine::Current().Destroy(&child->GetSceneObject());
    }
    RectTransform::MarkLayoutDirty();
}

void UIElement::OnDisable() {
    RectTransform::MarkLayoutDirty();
}

// A callback still waiting is dropped uncalled, releasing whatever it captured.
void UIElement::OnDestroy() {
    _done = nullptr;
}

// Null when no canvas is found; Show and Hide then finish at once, without animation.
UICanvas* UIElement::Canvas() const {
    return GetSceneObject().GetComponentInParent<UICanvas>();
}
