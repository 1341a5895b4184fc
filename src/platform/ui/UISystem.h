#pragma once
// Routes input to the user interface before the game sees it, at the start of every frame. A press
// (mouse button 0 or a finger) that lands on an element taking input is claimed (Input hides it from
// the game) and captured: the pressed control gets the moves and the release, and the capture ends
// without a click when the control hides, is disabled or destroyed, or the application pauses.
// Keyboard focus: Tab and Shift+Tab step through the controls of the frontmost shown layout, arrows
// move a slider or the focus, Enter or Space press the focused control, Escape fires the layout's
// onCancel. A control that loses the focus because another layout came to the front gets it back
// when its layout is frontmost again and nothing has the focus: closing a sub-screen returns to the
// control that opened it. After the game's updates it runs the show and hide animations on unscaled time.
#include <vector>

#include "platform/scene/EngineSystem.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"

class LayoutController;
class UICanvas;
class UIElement;
class UISelectable;

class UISystem : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The system made last of those still alive, or none.
    static UISystem* Current();

    void OnEarlyUpdate() override;
    void OnLateUpdate() override;

    UISelectable* Focused() const { return _focused.Get(); }
    // The focus ring shows once the keyboard has been used, until the next pointer press.
    bool FocusVisible() const { return _keyboardMode; }
    void SetFocus(UISelectable* control);
    void SetFocus(UISelectable* control, bool showRing) {
        SetFocus(control);
        _keyboardMode = showRing;
    }
    // The layout whose controls Tab walks: the frontmost one that is shown and has controls.
    LayoutController* FrontLayout();
    // Ends every press without a click.
    void CancelPresses();

    // The controls of `layout` that focus can reach, in tree order (appended to `out`).
    static void FocusableControls(const LayoutController& layout, std::vector<UISelectable*>& out);

private:
    struct Press {
        int pointer; // -1 the mouse, else a finger id
        Ref<UISelectable> control;
        Ref<UICanvas> canvas;
        Vec2 last;
    };
    void FindCanvases();
    UIElement* HitAt(Vec2 screen, UICanvas*& canvas);
    void PointerPressed(int pointer, Vec2 screen);
    void PointerHeld(Press& press, Vec2 screen);
    void PointerReleased(Press& press, Vec2 screen);
    void Pointers();
    void Hover();
    void Keyboard();
    void MoveFocus(Vec2 direction);
    void RememberFocus(UISelectable& control);
    // Focuses the newest remembered control among the front layout's, if any.
    UISelectable* ReturnFocus();
    bool Claim(int pointer);
    Vec2 LocalPoint(const Press& press, Vec2 screen) const;

    std::vector<UICanvas*> _canvases;
    std::vector<Press> _presses;
    std::vector<UISelectable*> _controls;
    std::vector<LayoutController*> _layouts;
    Ref<UISelectable> _focused;
    static constexpr std::size_t MostReturns = 8;
    std::vector<Ref<UISelectable>> _returnFocus; // oldest first
    Ref<UISelectable> _hovered;
    bool _keyboardMode = false;
    bool _submitHeld = false;
};
