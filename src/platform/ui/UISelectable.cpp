/*
 * Tracks whether a control is interactable, hovered and pressed, and turns that into events,
 * clicks and a tint. The default submit hooks go through the virtual PointerDown and PointerUp, so
 * a key press takes the same path as a pointer.
 */
#include "platform/ui/UISelectable.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/ui/UIElement.h"

void UISelectable::Reflect(TypeBuilder<UISelectable>& t) {
    t.Field("normalColor", &UISelectable::normalColor)
        .Field("hoverColor", &UISelectable::hoverColor)
        .Field("pressedColor", &UISelectable::pressedColor)
        .Field("disabledColor", &UISelectable::disabledColor);
}

void UISelectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // With the press dropped here, a later PointerUp returns early and neither raises onPointerUp
    // nor clicks.
    if (!interactable) _pressed = false;
}

Color UISelectable::Tint() const {
    if (!_interactable) return disabledColor;
    if (_pressed) return pressedColor;
    if (_hovered) return hoverColor;
    return normalColor;
}

UIElement* UISelectable::Element() const {
    return GetComponent<UIElement>();
}

void UISelectable::PointerDown(Vec2) {
    if (!_interactable) return;
    _pressed = true;
    onPointerDown.Raise();
}

void UISelectable::PointerUp(Vec2, bool inside) {
    if (!_pressed) return;
    // Cleared before the event, so a listener that asks IsPressed sees the control released.
    _pressed = false;
    onPointerUp.Raise();
    if (inside && _interactable) Click();
}

void UISelectable::PointerCancel() {
    if (!_pressed) return;
    _pressed = false;
    onPointerUp.Raise();
}

void UISelectable::SubmitDown() {
    PointerDown({});
}

void UISelectable::SubmitUp() {
    PointerUp({}, true);
}
