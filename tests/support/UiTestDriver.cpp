/*
 * Finds an element by id, works out its place on the screen and queues input there, then runs a
 * frame so that the input is taken in before the next step. Clicks, holds and drags are built from
 * Press and Release.
 */
#include "support/UiTestDriver.h"

#include <vector>

#include "platform/app/HeadlessRuntime.h"
#include "platform/scene/Engine.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISlider.h"

UIElement* UiTestDriver::Find(std::string_view id) {
    std::vector<LayoutController*> layouts;
    Engine::Current().FindObjectsOfType(layouts, true);
    for (LayoutController* layout : layouts)
        if (UIElement* e = layout->FindElement(id)) return e;
    return nullptr;
}

// Goes from a fraction of the rectangle to canvas units, through the drawn transform, then to
// pixels by the canvas scale. With no transform, x 100, width 200 and `at.x` 0.5 give 200, or 400
// pixels at scale 2.
Vec2 UiTestDriver::ScreenPoint(const UIElement& element, Vec2 at) {
    const UIRect& r = element.Rect().Rect();
    Vec2 canvas = element.DrawnTransform().Apply({r.x + r.width * at.x, r.y + r.height * at.y});
    const UICanvas* ui = element.GetSceneObject().GetComponentInParent<UICanvas>();
    return canvas * (ui ? ui->Scale() : 1.f);
}

bool UiTestDriver::Press(std::string_view id, Vec2 at) {
    UIElement* e = Find(id);
    // Find does not look at whether the element is active, so it is checked here.
    if (!e || !e->GetSceneObject().ActiveInHierarchy()) return false;
    _runtime.Queue().MouseMove(ScreenPoint(*e, at));
    _runtime.Queue().MouseButtonDown(0);
    _runtime.RunFrame();
    return true;
}

void UiTestDriver::Release() {
    _runtime.Queue().MouseButtonUp(0);
    _runtime.RunFrame();
}

bool UiTestDriver::Click(std::string_view id) {
    // A failed press queues nothing, so no release may follow it.
    if (!Press(id)) return false;
    Release();
    return true;
}

bool UiTestDriver::Hold(std::string_view id, float seconds) {
    if (!Press(id)) return false;
    _runtime.RunSeconds(seconds);
    Release();
    return true;
}

bool UiTestDriver::DragSlider(std::string_view id, float value) {
    UIElement* e = Find(id);
    auto* slider = e ? e->GetComponent<UISlider>() : nullptr;
    // An empty range would make the division below divide by zero.
    if (!slider || slider->MaxValue() <= slider->MinValue()) return false;
    if (!Press(id, {slider->NormalizedValue(), 0.5f})) return false;
    // For 15 on a slider from 10 to 30, t is 0.25. Values outside the range are clamped to the
    // nearer end.
    float t = (value - slider->MinValue()) / (slider->MaxValue() - slider->MinValue());
    _runtime.Queue().MouseMove(ScreenPoint(*e, {Mathf::Clamp01(t), 0.5f}));
    _runtime.RunFrame();
    Release();
    return true;
}

bool UiTestDriver::Touch(std::string_view id, int finger) {
    UIElement* e = Find(id);
    if (!e || !e->GetSceneObject().ActiveInHierarchy()) return false;
    _runtime.Queue().HoldTouch(finger, ScreenPoint(*e));
    _runtime.RunFrame();
    return true;
}

void UiTestDriver::ReleaseTouch(int finger) {
    _runtime.Queue().ReleaseTouch(finger);
    _runtime.RunFrame();
}

void UiTestDriver::KeyDown(KeyCode key, bool shift) {
    _runtime.Queue().KeyDown(key, shift);
    _runtime.RunFrame();
}

void UiTestDriver::KeyUp(KeyCode key) {
    _runtime.Queue().KeyUp(key);
    _runtime.RunFrame();
}

void UiTestDriver::Key(KeyCode key, bool shift) {
    KeyDown(key, shift);
    KeyUp(key);
}

void UiTestDriver::Type(std::string_view text) {
    _runtime.Queue().TextInput(text);
    _runtime.RunFrame();
}
