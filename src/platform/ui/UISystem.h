#pragma once
// Routes input to the user interface before the game sees it, at the start of every frame. A press
// (mouse button 0 or a finger) that lands on an element taking input is claimed (Input hides it from
// the game) and captured: the pressed control gets the moves and the release, and the capture ends
// without a click when the control hides, is disabled or destroyed, or the application pauses.
// Keyboard focus: Tab and Shift+Tab step through the controls of the frontmost shown layout, passing
// by those hidden under a blocking element, arrows move a slider or the focus, Enter or Space press
// the focused control, Escape fires the layout's onCancel. A control that loses the focus because
// another layout came to the front, or a blocking panel over it, gets it back when it can be reached
// again and nothing has the focus: closing a sub-screen or a confirmation returns to the control that
// opened it. A panel shown over the focused control takes the focus to its own first control. After
// the game's updates it runs the show and hide animations on unscaled time.
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/EngineSystem.h"
#include "platform/ui/UIRect.h"

class LayoutController;
class Transform;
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
    // The controls of `layout` that focus can reach, in tree order (appended to `out`): shown,
    // interactable, and not wholly covered by a blocking element drawn over them. When the focused
    // control is covered, the first control of what covers it is kept in _coverFocus, where the
    // keyboard moves the focus.
    void FocusableControls(const LayoutController& layout, std::vector<UISelectable*>& out);
    void RememberFocus(UISelectable& control);
    // Focuses the newest remembered control among the front layout's, if any.
    UISelectable* ReturnFocus();
    // Appends the focusable controls below `node` last drawn first, gathering blocking rectangles.
    void CollectFrontToBack(Transform& node, std::vector<UISelectable*>& out);
    bool Claim(int pointer);
    Vec2 LocalPoint(const Press& press, Vec2 screen) const;

    std::vector<UICanvas*> _canvases;
    std::vector<Press> _presses;
    std::vector<UISelectable*> _controls;
    std::vector<LayoutController*> _layouts;
    struct Cover {
        UIRect rect;
        UISelectable* firstControl; // the first focusable control inside it, or none
    };
    std::vector<Cover> _covers; // blocking elements met while collecting focusable controls
    // Set while collecting when a blocking element covers the focused control: where focus goes.
    UISelectable* _coverFocus = nullptr;
    Ref<UISelectable> _focused;
    static constexpr std::size_t MostReturns = 8;
    std::vector<Ref<UISelectable>> _returnFocus; // oldest first
    Ref<UISelectable> _hovered;
    bool _keyboardMode = false;
    bool _submitHeld = false;
};
