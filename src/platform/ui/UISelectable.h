#pragma once
// Base of the controls: pointer and keyboard handling, the interactable flag and the state tint
// (normal, hovered, pressed, focused, disabled) that the element's picture takes. The UI system calls
// the Pointer*, Submit* and Move hooks; `onPointerDown` and `onPointerUp` fire for every press of an
// interactable control, whatever kind it is. Neighbour ids (`navUp`, ...) override the focus moves.
#include <string>

#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/UIVisual.h"

class UIElement;
template <class T>
class TypeBuilder;

class UISelectable : public UIVisual {
public:
    Event<> onPointerDown;
    Event<> onPointerUp;
    Color normalColor{1, 1, 1, 1};
    Color hoverColor{0.92f, 0.95f, 1, 1};
    Color pressedColor{0.75f, 0.8f, 0.88f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
    std::string navUp, navDown, navLeft, navRight;

    static void Reflect(TypeBuilder<UISelectable>& t);

    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return _pressed; }
    bool IsHovered() const { return _hovered; }
    void SetHovered(bool hovered) { _hovered = hovered; }
    Color Tint() const;
    UIElement* Element() const;

    // Pointer positions in canvas units.
    virtual void PointerDown(Vec2 position);
    virtual void PointerDrag(Vec2) {}
    // `inside`: released over the control, which clicks it.
    virtual void PointerUp(Vec2 position, bool inside);
    // The press ended without a release (the control hid, the application paused).
    void PointerCancel();
    // Enter or Space on the focused control.
    virtual void SubmitDown();
    virtual void SubmitUp();
    // An arrow key; true when the control used it (a slider moves), false to move the focus.
    virtual bool Move(Vec2) { return false; }
    // Typed text and editing keys reach a focused control that wants them.
    virtual bool WantsText() const { return false; }
    virtual void TextInput() {}
    virtual void FocusChanged(bool) {}
    // Escape while focused; true when the control used it (a dropdown closes its list).
    virtual bool Cancel() { return false; }

    void DrawUI(UIDrawContext&, const UIRect&) override {}

protected:
    virtual void Click() {}

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
};
