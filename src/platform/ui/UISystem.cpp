/*
 * Turns raw mouse, touch and key input into calls on UI controls, and drives the canvases'
 * animation and layout. The early update lists the canvases front to back, then handles pointers,
 * hover and keyboard in that order, each reading that list. A press is kept with its control until
 * it is released or cancelled, so later moves go to that control wherever the pointer is. The
 * keyboard part rebuilds the list of reachable controls each frame and moves the focus when the
 * focused one has dropped out of it. The late update lists the canvases again, animates them and
 * then lays them out.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIDropdown.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISelectable.h"

namespace {
// Seconds one frame may advance an animation: after a stall of 2 seconds it moves on by 0.1 rather
// than jumping to its end.
constexpr float LongestAnimationStep = 0.1f;
constexpr int Mouse = -1;

// In order of construction, so the back is the newest system alive; destroying it makes the one
// before it current again.
std::vector<UISystem*>& LiveSystems() {
    static std::vector<UISystem*> systems;
    return systems;
}

// Active, not hiding, and under no hiding element.
bool Reachable(const UIElement& element) {
    // One ancestor that takes no input is enough to make everything below it unreachable.
    for (const UIElement* e = &element; e; e = e->ParentElement())
        if (!e->TakesInput()) return false;
    return true;
}

bool Usable(UISelectable* control) {
    UIElement* element = control ? control->Element() : nullptr;
    return element && control->IsInteractable() && Reachable(*element);
}
} // namespace

UISystem::UISystem() {
    LiveSystems().push_back(this);
    // Eight presses at once fit before the vector has to grow.
    _presses.reserve(8);
}

UISystem::~UISystem() {
    std::erase(LiveSystems(), this);
}

UISystem* UISystem::Current() {
    return LiveSystems().empty() ? nullptr : LiveSystems().back();
}

// The canvases come first because hit tests and FrontLayout read _canvases. Pointers run before
// the keyboard, so keys pressed in the same frame act on the control a press has just focused.
void UISystem::OnEarlyUpdate() {
    FindCanvases();
    Pointers();
    Hover();
    Keyboard();
}

void UISystem::OnLateUpdate() {
    float seconds = std::min(Time::UnscaledDeltaTime(), LongestAnimationStep);
    // The game's updates ran since the early update and may have made or destroyed canvases, so
    // the raw pointers gathered then are not reused.
    FindCanvases();
    for (UICanvas* canvas : _canvases)
        canvas->Animate(seconds);
    for (UICanvas* canvas : _canvases)
        canvas->LayOutNow();
}

void UISystem::FindCanvases() {
    _canvases.clear();
    Engine::Current().FindObjectsOfType(_canvases);
    // Frontmost first: the higher sortingOrder, then the higher instance id. Orders 0, 5, 5 with
    // ids 3, 7, 9 give 9, 7, 3.
    std::sort(_canvases.begin(), _canvases.end(), [](UICanvas* a, UICanvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->GetInstanceID() > b->GetInstanceID();
    });
}

// The first canvas with a hit wins and hides those behind it. The point is converted for each
// canvas separately, and `canvas` is null whenever the result is.
UIElement* UISystem::HitAt(Vec2 screen, UICanvas*& canvas) {
    for (UICanvas* c : _canvases)
        if (c->IsActiveAndEnabled())
            if (UIElement* hit = c->HitTest(c->ScreenToCanvas(screen))) {
                canvas = c;
                return hit;
            }
    canvas = nullptr;
    return nullptr;
}

bool UISystem::Claim(int pointer) {
    if (pointer == Mouse)
        Input::ClaimMouseButton(0);
    else
        Input::ClaimTouch(pointer);
    return true;
}

// From screen to canvas units, then through the inverse of the element's drawn transform, so the
// point can be compared with the element's own rectangle even while it is drawn moved or scaled.
// Gives the zero point when the canvas or element is gone.
Vec2 UISystem::LocalPoint(const Press& press, Vec2 screen) const {
    UICanvas* canvas = press.canvas.Get();
    UIElement* element = press.control ? press.control->Element() : nullptr;
    if (!canvas || !element) return {};
    return element->DrawnTransform().Inverse().Apply(canvas->ScreenToCanvas(screen));
}

void UISystem::PointerPressed(int pointer, Vec2 screen) {
    UICanvas* canvas = nullptr;
    UIElement* hit = HitAt(screen, canvas);
    // A press anywhere but on the open dropdown itself closes its popup, including a press that
    // hits no element at all.
    for (UICanvas* c : _canvases)
        if (UIDropdown* popup = c->Popup(); popup && (!hit || hit->Selectable() != popup)) popup->Close();
    if (!hit) return;
    // Claimed before a control is looked for, so a plain panel or a disabled control still keeps
    // the press from the game.
    Claim(pointer);
    // Elements that pass the pointer hand the press up to their parent, such as a label inside a
    // button. An element with another filter and no control ends the climb, and the press then
    // does nothing more.
    UIElement* target = hit;
    while (target && !target->Selectable() && target->pointerFilter == PointerFilter::PASS)
        target = target->ParentElement();
    UISelectable* control = target ? target->Selectable() : nullptr;
    if (!control || !control->IsInteractable()) return;
    _keyboardMode = false;
    SetFocus(control);
    // Stored before the control hears of it, so a CancelPresses called from inside PointerDown
    // covers this press too.
    Press press{pointer, control, canvas, screen};
    _presses.push_back(press);
    control->PointerDown(LocalPoint(press, screen));
}

void UISystem::PointerHeld(Press& press, Vec2 screen) {
    // Kept for a finger that vanishes without an end, which is released at this point.
    press.last = screen;
    if (UISelectable* control = press.control.Get()) control->PointerDrag(LocalPoint(press, screen));
}

// The control gets the release wherever it happens; the flag tells it whether the point was still
// inside its rectangle.
void UISystem::PointerReleased(Press& press, Vec2 screen) {
    UISelectable* control = press.control.Get();
    if (!control) return;
    Vec2 local = LocalPoint(press, screen);
    control->PointerUp(local, control->Element()->Rect().Rect().Contains(local));
}

void UISystem::Pointers() {
    // Runs before any move or release is delivered, so a control that was hidden or disabled since
    // the last frame gets a cancel and no click.
    std::erase_if(_presses, [](Press& p) {
        if (Usable(p.control.Get())) return false;
        if (UISelectable* control = p.control.Get()) control->PointerCancel();
        return true;
    });
    Vec2 mouse = Input::MousePosition().XY();
    // A new button press while an older one is still listed means its release was not handled yet:
    // the old press ends first, so at most one mouse press is held.
    if (Input::RawMouseButtonDown(0)) {
        for (Press& p : _presses)
            if (p.pointer == Mouse) PointerReleased(p, mouse);
        std::erase_if(_presses, [](const Press& p) { return p.pointer == Mouse; });
        PointerPressed(Mouse, mouse);
    }
    for (Press& p : _presses) {
        if (p.pointer != Mouse) continue;
        // Also reached by a press begun just above, so a click that goes down and up within one
        // frame is released at once. The second test ends a press whose release event was not
        // seen. Finished presses only lose their control here; the erase at the end removes them.
        if (Input::RawMouseButtonUp(0) || !Input::RawMouseButton(0)) {
            PointerReleased(p, mouse);
            p.control = nullptr;
        } else {
            PointerHeld(p, mouse);
        }
    }
    for (const Touch& t : Input::AllTouches()) {
        if (t.phase == TouchPhase::Began) {
            PointerPressed(t.fingerId, t.position);
            continue;
        }
        // The check on the control skips presses already finished, so a finger's release is
        // delivered once.
        for (Press& p : _presses)
            if (p.pointer == t.fingerId && p.control) {
                if (t.phase == TouchPhase::Ended) {
                    PointerReleased(p, t.position);
                    p.control = nullptr;
                } else {
                    PointerHeld(p, t.position);
                }
            }
    }
    // A finger gone without an end (a tap lasts one frame) lifts where it was last seen.
    for (Press& p : _presses) {
        if (p.pointer == Mouse || !p.control) continue;
        bool present = std::any_of(Input::AllTouches().begin(), Input::AllTouches().end(),
                                   [&](const Touch& t) { return t.fingerId == p.pointer; });
        if (!present) {
            PointerReleased(p, p.last);
            p.control = nullptr;
        }
    }
    std::erase_if(_presses, [](const Press& p) { return !p.control; });
}

// Only the hit element's own control counts; unlike a press, hovering does not climb through
// passing parents. The old control is told before the new one.
void UISystem::Hover() {
    UICanvas* canvas = nullptr;
    UIElement* hit = HitAt(Input::MousePosition().XY(), canvas);
    UISelectable* control = hit ? hit->Selectable() : nullptr;
    if (control == _hovered.Get()) return;
    if (UISelectable* old = _hovered.Get()) old->SetHovered(false);
    _hovered = control;
    if (control) control->SetHovered(true);
}

void UISystem::SetFocus(UISelectable* control) {
    UISelectable* old = _focused.Get();
    if (old == control) return;
    // Changed before either control is told, so Focused() already gives the new control inside
    // FocusChanged.
    _focused = control;
    if (old) old->FocusChanged(false);
    if (control) control->FocusChanged(true);
}

// Uses _controls, _covers and _coverFocus as scratch and leaves them as the last layout examined
// set them, so a caller that needs the winner's controls must collect them again.
LayoutController* UISystem::FrontLayout() {
    _layouts.clear();
    Engine::Current().FindObjectsOfType(_layouts);
    LayoutController* front = nullptr;
    std::ptrdiff_t frontCanvas = 0;
    for (LayoutController* layout : _layouts) {
        UIElement* root = layout->Root();
        if (!root || !Reachable(*root)) continue;
        UICanvas* canvas = layout->GetSceneObject().GetComponentInParent<UICanvas>();
        std::ptrdiff_t index = std::find(_canvases.begin(), _canvases.end(), canvas) - _canvases.begin();
        // A canvas that is null or not listed gives an index equal to the list's size, and its
        // layout is passed over.
        if (index == std::ptrdiff_t(_canvases.size())) continue;
        _controls.clear();
        FocusableControls(*layout, _controls);
        if (_controls.empty() && !layout->onCancel.HasSubscribers()) continue;
        // Front canvases first; within a canvas the layout made later draws on top.
        if (!front || index < frontCanvas ||
            (index == frontCanvas && layout->GetInstanceID() > front->GetInstanceID())) {
            front = layout;
            frontCanvas = index;
        }
    }
    return front;
}

void UISystem::FocusableControls(const LayoutController& layout, std::vector<UISelectable*>& out) {
    UIElement* root = layout.Root();
    if (!root || !Reachable(*root)) return;
    // Only the part appended here is reversed: with two controls already in `out` and C, B, A
    // collected, it ends as those two, then A, B, C.
    std::size_t first = out.size();
    _covers.clear();
    _coverFocus = nullptr;
    CollectFrontToBack(root->GetTransform(), out);
    std::reverse(out.begin() + std::ptrdiff_t(first), out.end());
}

void UISystem::CollectFrontToBack(Transform& node, std::vector<UISelectable*>& out) {
    SceneObject& o = node.GetSceneObject();
    if (!o.ActiveSelf()) return;
    UIElement* element = o.GetComponent<UIElement>();
    if (element && !element->TakesInput()) return;
    // What this subtree draws lies under the blocking elements found so far, which were drawn later.
    const auto over = std::ptrdiff_t(_covers.size());
    const std::size_t inside = out.size();
    // Children in reverse and the element after them is the exact reverse of drawing order, so
    // whatever covers a control has been met before it. The count in `over` is taken first so that
    // an element's own children never count as covering it.
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        CollectFrontToBack(**it, out);
    if (!element) return;
    const UIRect& rect = element->Rect().Rect();
    UISelectable* control = o.GetComponent<UISelectable>();
    if (control && control->Element() && control->IsInteractable()) {
        // A control wholly under a blocking element cannot be pressed, so focus passes it by too.
        auto cover = std::find_if(_covers.begin(), _covers.begin() + over,
                                  [&](const Cover& c) { return c.rect.Encloses(rect); });
        if (cover == _covers.begin() + over)
            out.push_back(control);
        else if (control == _focused.Get())
            _coverFocus = cover->firstControl;
    }
    // Collected last drawn first, the newest control collected below it is its first in tree order.
    if (element->pointerFilter == PointerFilter::STOP)
        _covers.push_back({rect, out.size() > inside ? out.back() : nullptr});
}

void UISystem::MoveFocus(Vec2 direction) {
    UISelectable* focused = _focused.Get();
    if (!focused) return;
    const std::string& named = direction.x < 0   ? focused->navLeft
                               : direction.x > 0 ? focused->navRight
                               : direction.y > 0 ? focused->navUp
                                                 : focused->navDown;
    // A named neighbour is taken only if it can be focused now; otherwise the choice falls to the
    // geometry below.
    if (!named.empty())
        if (LayoutController* layout = focused->Element()->Layout())
            if (UIElement* target = layout->FindElement(named))
                if (std::find(_controls.begin(), _controls.end(), target->Selectable()) != _controls.end()) {
                    SetFocus(target->Selectable());
                    return;
                }
    const UIRect& from = focused->Element()->Rect().Rect();
    UISelectable* best = nullptr;
    float bestScore = 0;
    for (UISelectable* c : _controls) {
        if (c == focused) continue;
        const UIRect& r = c->Element()->Rect().Rect();
        // Gap between the boxes along the move, then how far off the line the centre lies.
        float along = direction.x != 0
                          ? (direction.x > 0 ? r.x - (from.x + from.width) : from.x - (r.x + r.width))
                          : (direction.y > 0 ? r.y - (from.y + from.height) : from.y - (r.y + r.height));
        Vec2 d = r.Center() - from.Center();
        float centreAlong = direction.x * d.x + direction.y * d.y;
        // The centre must lie more than half a unit ahead, which leaves out controls beside or
        // behind.
        if (centreAlong <= 0.5f) continue;
        float across = std::fabs(direction.x != 0 ? d.y : d.x);
        // The lowest score wins. Moving right from a box at x 0, 100 wide: one at x 120 of the
        // same width and row scores 20 + 0 + 1.2 = 21.2, while one at x 110 but 50 higher scores
        // 10 + 100 + 1.1 = 111.1. Overlapping boxes count as a gap of 0, and on a tie the earlier
        // in tree order stays.
        float score = std::max(along, 0.f) + across * 2 + centreAlong * 0.01f;
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    if (best) SetFocus(best);
}

void UISystem::Keyboard() {
    LayoutController* layout = FrontLayout();
    _controls.clear();
    // Cleared by hand because without a layout nothing is collected, and the pointer would be left
    // over from another collection.
    _coverFocus = nullptr;
    if (layout) FocusableControls(*layout, _controls);
    UISelectable* focused = _focused.Get();
    if (focused && std::find(_controls.begin(), _controls.end(), focused) == _controls.end()) {
        // Gone, or covered by a panel shown over it (a confirmation): then into that panel.
        RememberFocus(*focused);
        SetFocus(_coverFocus);
        focused = _coverFocus;
    }
    // Also reached when the focus was just dropped with no covering control to go to. The control
    // remembered above is not in _controls, so an older one may be chosen.
    if (!focused) focused = ReturnFocus();
    // Before the navigation keys, so text typed in this frame goes to the field that had the focus
    // when the frame began.
    if (focused && focused->WantsText()) focused->TextInput();
    if (Input::GetKeyDown(KeyCode::TAB) && !_controls.empty()) {
        _keyboardMode = true;
        auto it = std::find(_controls.begin(), _controls.end(), focused);
        int n = int(_controls.size()), i = it == _controls.end() ? -1 : int(it - _controls.begin());
        // With four controls, Shift+Tab from the first gives (0 + 3) % 4 = 3, the last. Without a
        // focus i is -1: Tab gives 0, and Shift+Tab needs its own case because (-1 + 3) % 4 would
        // give 2.
        int next = Input::ShiftHeld() ? (i < 0 ? n - 1 : (i + n - 1) % n) : (i + 1) % n;
        SetFocus(_controls[std::size_t(next)]);
        focused = _focused.Get();
    }
    const std::pair<KeyCode, Vec2> arrows[] = {
        {KeyCode::LEFT, {-1, 0}}, {KeyCode::RIGHT, {1, 0}}, {KeyCode::UP, {0, 1}}, {KeyCode::DOWN, {0, -1}}};
    // The focused control is offered the arrow first, and focus moves only if it declines. The
    // focus is read again after each key, as two arrows may go down in one frame.
    for (auto& [key, direction] : arrows) {
        if (!Input::GetKeyDown(key) || _controls.empty()) continue;
        _keyboardMode = true;
        if (!focused)
            SetFocus(_controls.front());
        else if (!focused->Move(direction))
            MoveFocus(direction);
        focused = _focused.Get();
    }
    // While a text field has the focus Space is text, so only Return submits.
    bool typing = focused && focused->WantsText();
    // A held key repeats: only its first press counts, or a hold would start over and over.
    if (focused && !_submitHeld &&
        (Input::GetKeyDown(KeyCode::RETURN) || (!typing && Input::GetKeyDown(KeyCode::SPACE)))) {
        _keyboardMode = true;
        _submitHeld = true;
        focused->SubmitDown();
    }
    // The focus is read again because it may have moved since the key went down. The flag is
    // cleared even without a focus, or no later key press would count.
    if (_submitHeld && (Input::GetKeyUp(KeyCode::RETURN) || Input::GetKeyUp(KeyCode::SPACE))) {
        _submitHeld = false;
        if (UISelectable* target = _focused.Get()) target->SubmitUp();
    }
    if (Input::GetKeyDown(KeyCode::ESCAPE)) {
        // A control that uses Escape itself keeps it from the layout.
        if (focused && focused->Cancel()) return;
        if (layout && layout->onCancel.HasSubscribers()) layout->onCancel.Raise();
    }
}

// Dead entries and an earlier entry of the same control go first, so each control is listed once,
// at its newest place. When eight remain the oldest makes room.
void UISystem::RememberFocus(UISelectable& control) {
    std::erase_if(_returnFocus, [&](const Ref<UISelectable>& r) { return !r || r.Get() == &control; });
    if (_returnFocus.size() == MostReturns) _returnFocus.erase(_returnFocus.begin());
    _returnFocus.emplace_back(&control);
}

// Searches from the newest entry back and needs _controls to hold the front layout's controls.
// With A, B, C remembered and only B reachable, B gets the focus and only A stays listed.
UISelectable* UISystem::ReturnFocus() {
    for (std::size_t i = _returnFocus.size(); i-- > 0;) {
        UISelectable* control = _returnFocus[i].Get();
        if (!control || std::find(_controls.begin(), _controls.end(), control) == _controls.end()) continue;
        // What was opened from it has closed: it and whatever was left behind over it are done.
        _returnFocus.resize(i);
        SetFocus(control);
        return control;
    }
    return nullptr;
}

void UISystem::CancelPresses() {
    for (Press& p : _presses)
        if (UISelectable* control = p.control.Get()) control->PointerCancel();
    _presses.clear();
    // A key held down on the focused control is a press too; with the flag cleared, its later
    // release submits nothing.
    if (_submitHeld)
        if (UISelectable* target = _focused.Get()) target->PointerCancel();
    _submitHeld = false;
}
