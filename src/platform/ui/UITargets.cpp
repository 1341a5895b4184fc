/*
 * Turns the name of an element into the shown element itself or into screen points to press and
 * drag. Each query walks all canvases afresh, so nothing is cached and no order of calls is
 * needed. The point functions go through Find, and on failure they return false with the reason in
 * `problem`.
 */
#include "platform/ui/UITargets.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISlider.h"

namespace {
// The attributes an "@" name is compared with; a control bound only through some other attribute
// is not found that way.
constexpr const char* Bindings[] = {"onClick", "onPointerDown", "onPointerUp", "onValueChanged"};

// Every element below the canvases, in drawing order (a parent before its children).
void Walk(Transform& node, std::vector<UIElement*>& out) {
    // An object without an element is not listed, but its children are still walked.
    if (auto* e = node.GetSceneObject().GetComponent<UIElement>()) out.push_back(e);
    for (Transform* child : node.Children())
        Walk(*child, out);
}

std::vector<UIElement*> AllElements() {
    std::vector<UICanvas*> canvases;
    Engine::Current().FindObjectsOfType(canvases);
    std::vector<UIElement*> out;
    for (UICanvas* canvas : canvases)
        Walk(canvas->GetTransform(), out);
    return out;
}

// Shown itself and every element above it: what a player can see and press.
bool Visible(const UIElement& element) {
    for (const UIElement* e = &element; e; e = e->ParentElement())
        if (!e->GetSceneObject().ActiveInHierarchy() || !e->IsShown()) return false;
    return true;
}

// Compares the whole attribute text, so part of an operation's name does not match.
bool BoundTo(const UIElement& element, const std::string& operation) {
    return std::any_of(std::begin(Bindings), std::end(Bindings),
                       [&](const char* b) { return element.GetAttribute(b) == operation; });
}

UICanvas* CanvasOf(const UIElement& element) {
    return element.GetSceneObject().GetComponentInParent<UICanvas>();
}

// Canvas units times the scale are pixels: at scale 2, (100, 50) becomes (200, 100). Without a
// canvas the point is returned unchanged.
Vec2 ToScreen(const UIElement& element, Vec2 canvasPoint) {
    UICanvas* canvas = CanvasOf(element);
    return canvas ? canvasPoint * canvas->Scale() : canvasPoint;
}
} // namespace

UIElement* UITargets::Find(const std::string& name, std::string& problem) {
    const std::vector<UIElement*> all = AllElements();
    UIElement* found = nullptr;
    if (!name.empty() && name[0] == '@') {
        const std::string operation = name.substr(1);
        for (UIElement* e : all)
            if (BoundTo(*e, operation) && Visible(*e)) found = e; // the last drawn is frontmost
        if (!found) problem = "no shown control is bound to " + operation;
        return found;
    }
    std::vector<std::string> path;
    // "settingsPanel/volume/slider" gives three parts. Only an empty name gives none.
    std::stringstream parts(name);
    for (std::string part; std::getline(parts, part, '/');)
        path.push_back(part);
    if (path.empty()) {
        problem = "no element named";
        return nullptr;
    }
    // An id may be taken in several layouts; a shown one wins.
    for (UIElement* e : all) {
        if (e->Id() != path[0]) continue;
        // The first part is matched against element ids, and each later part is looked up from the
        // element found so far; a missing step ends the loop with null.
        UIElement* target = e;
        for (std::size_t i = 1; target && i < path.size(); ++i)
            target = target->FindByInternalId(path[i]);
        if (!target) continue;
        // A hidden match is kept until a shown one replaces it, so that the message below can tell
        // "not shown" from "no element". Among several shown matches the first stays, whereas an
        // "@" name takes the last.
        if (!found || (Visible(*target) && !Visible(*found))) found = target;
    }
    if (!found)
        problem = "no element '" + name + "'";
    else if (!Visible(*found)) {
        problem = "element '" + name + "' is not shown";
        found = nullptr;
    }
    return found;
}

bool UITargets::Centre(const std::string& name, Vec2& screen, std::string& problem) {
    UIElement* element = Find(name, problem);
    if (!element) return false;
    screen = ToScreen(*element, element->Rect().Rect().Center());
    return true;
}

bool UITargets::SliderPoints(const std::string& name, float value, Vec2& handle, Vec2& target,
                             std::string& problem) {
    // Find sets `problem` for a missing or hidden element, so only the wrong kind of element needs
    // a message of its own.
    UIElement* element = Find(name, problem);
    if (!element) return false;
    auto* slider = element->GetComponent<UISlider>();
    if (!slider) {
        problem = "element '" + name + "' is not a slider";
        return false;
    }
    const UIRect& r = element->Rect().Rect();
    const float range = slider->MaxValue() - slider->MinValue();
    // A range of zero would divide by zero, so it gives the left end. For a range of 0 to 200,
    // value 50 gives 0.25 and value 300 is held at 1.
    const float t = range > 0 ? std::clamp((value - slider->MinValue()) / range, 0.f, 1.f) : 0.f;
    const float y = r.y + r.height * 0.5f;
    // Both points lie at mid-height, with the track taken as the element's full width. With x 100
    // and width 400, a fraction of 0.25 lands at 200 in canvas units. The handle's point comes
    // from the slider's current value.
    handle = ToScreen(*element, {r.x + slider->NormalizedValue() * r.width, y});
    target = ToScreen(*element, {r.x + t * r.width, y});
    return true;
}
