/*
 * Builds a slider from background, fill and handle children and keeps them at the position of one
 * stored value. Pointer drags, arrow keys, the `value` attribute and range changes that move the
 * value go through SetValue, which constrains it, stores it, moves the parts and then raises the
 * event. The parts are found by internal id and moved through their anchors, so they follow the
 * slider's size.
 */
#include "platform/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIAttributes.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITheme.h"
#include "platform/ui/UIValues.h"

namespace {
constexpr float HandleWidth = 60;
constexpr int KeySteps = 10;

UIElement* AddPart(UIElement& slider, const char* internalId, Color color, Vec2 anchorMin, Vec2 anchorMax) {
    SceneObject* o = Engine::Current().CreateSceneObject(internalId);
    o->GetTransform().SetParent(&slider.GetTransform(), false);
    o->AddComponent<UIImage>()->color = color;
    auto* part = o->AddComponent<UIElement>();
    part->Initialise(slider.Layout(), nullptr, nullptr, slider.File());
    part->SetAttribute("internalId", internalId);
    part->ApplyAttributes();
    part->Rect().SetAnchors(anchorMin, anchorMax);
    return part;
}

class SliderHandler final : public UITagHandler {
public:
    SliderHandler() : UITagHandler("slider") {}
    void Create(UIElement& element) const override {
        element.GetSceneObject().AddComponent<UISlider>();
        element.pointerFilter = PointerFilter::STOP;
        AddPart(element, "background", UITheme::Track, {0, 0.35f}, {1, 0.65f});
        AddPart(element, "fill", UITheme::Fill, {0, 0.35f}, {0, 0.65f});
        UIElement* handle = AddPart(element, "handle", UITheme::Handle, {0, 0}, {0, 1});
        // The handle's two x anchors are equal, so the offsets alone give its width and centre it
        // on the value.
        handle->Rect().SetOffsets({-HandleWidth / 2, 0}, {HandleWidth / 2, 0});
        element.FindComponents();
    }
    AttributeResult Apply(UIElement& element, std::string_view name, std::string_view value,
                          std::string& error) const override {
        auto* slider = element.GetComponent<UISlider>();
        float number = 0;
        bool flag = false;
        if (name == "minValue" || name == "maxValue" || name == "value") {
            if (!uivalue::ParseFloat(value, number, error)) return AttributeResult::BAD;
            // The other bound is pushed along when needed, so the two may come in either order:
            // from 0 to 1, minValue 5 gives 5 to 5, and maxValue 10 then gives 5 to 10. A `value`
            // is held to the range in force when it is read, so it belongs after them.
            if (name == "minValue")
                slider->SetRange(number, std::max(number, slider->MaxValue()));
            else if (name == "maxValue")
                slider->SetRange(std::min(number, slider->MinValue()), number);
            else
                slider->SetValue(number);
            return AttributeResult::APPLIED;
        }
        // The parts' looks: backgroundColor, fillColor, handleColor and handleImage.
        for (const char* part : {"background", "fill", "handle"}) {
            const std::string_view prefix(part);
            // The name must be longer than the part's: "handleColor" leaves "Color" for the
            // handle's picture, while a rest other than Color or Image goes on to the checks
            // below.
            if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
            const std::string_view rest = name.substr(prefix.size());
            UIElement* e = element.FindByInternalId(part);
            UIImage* image = e ? e->Image() : nullptr;
            if (image && (rest == "Color" || rest == "Image"))
                return uiattr::ApplyImage(*image, rest == "Color" ? "color" : "image", value, error);
        }
        if (name == "wholeNumbers") {
            if (!uivalue::ParseBool(value, flag, error)) return AttributeResult::BAD;
            slider->SetWholeNumbers(flag);
            return AttributeResult::APPLIED;
        }
        return uiattr::ApplySelectable(*slider, name, value, error);
    }
    bool Bind(UIElement& element, std::string_view name, std::function<void()> call) const override {
        auto* slider = element.GetComponent<UISlider>();
        if (name == "onValueChanged")
            slider->onValueChanged->Subscribe([call](float) { call(); });
        else if (name == "onPointerDown")
            slider->onPointerDown.Subscribe(std::move(call));
        else if (name == "onPointerUp")
            slider->onPointerUp.Subscribe(std::move(call));
        else
            return false;
        return true;
    }
};
} // namespace

const UITagHandler& UISlider::TagHandler() {
    static const SliderHandler handler;
    return handler;
}

void UISlider::Reflect(TypeBuilder<UISlider>&) {}

float UISlider::Constrain(float value) const {
    // Replaced before clamping, because std::clamp would pass NaN through. The clamp itself needs
    // _min <= _max, which SetRange keeps.
    if (!std::isfinite(value)) value = _min;
    value = std::clamp(value, _min, _max);
    return _wholeNumbers ? std::round(value) : value;
}

void UISlider::SetValue(float value) {
    value = Constrain(value);
    // An unchanged value raises nothing, so a listener that writes the same value back does not
    // start a loop.
    if (value == _value) return;
    _value = value;
    UpdateParts();
    // Held while raising: a listener may swap the event out.
    std::shared_ptr<Event<float>> event = onValueChanged;
    if (event) event->Raise(_value);
}

void UISlider::SetRange(float min, float max) {
    _min = std::min(min, max);
    _max = std::max(min, max);
    float constrained = Constrain(_value);
    if (constrained != _value) SetValue(constrained);
    // Needed even when the value stays the same: 5 sits at 0.5 of the range 0 to 10 but at 0.25 of
    // 0 to 20.
    UpdateParts();
}

void UISlider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
    UpdateParts();
}

float UISlider::NormalizedValue() const {
    // The value's share of the range: 15 in 10 to 30 gives 0.25. An empty range gives 0 instead of
    // dividing by zero.
    return _max > _min ? (_value - _min) / (_max - _min) : 0.f;
}

RectTransform* UISlider::HandleRect() const {
    UIElement* element = Element();
    UIElement* handle = element ? element->FindByInternalId("handle") : nullptr;
    return handle ? &handle->Rect() : nullptr;
}

void UISlider::UpdateParts() {
    UIElement* element = Element();
    if (!element) return;
    float t = NormalizedValue();
    if (UIElement* fill = element->FindByInternalId("fill"))
        fill->Rect().SetAnchors(fill->Rect().AnchorMin(), {t, fill->Rect().AnchorMax().y});
    // Both x anchors move together, which keeps the handle's width; the y anchors are passed back
    // unchanged.
    if (RectTransform* handle = HandleRect())
        handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
}

void UISlider::PointerDown(Vec2 position) {
    // The base must run first: it sets the pressed flag that PointerDrag checks, and so the value
    // jumps to the pointer at once on a press.
    UISelectable::PointerDown(position);
    PointerDrag(position);
}

void UISlider::PointerDrag(Vec2 position) {
    if (!IsInteractable() || !IsPressed()) return;
    const UIRect& r = Element()->Rect().Rect();
    if (r.width <= 0) return;
    // Pressing 50 units into a slider 200 wide with range 0 to 10 gives 0.25 and so 2.5. A pointer
    // dragged past either end holds the value at that end.
    SetValue(_min + Mathf::Clamp01((position.x - r.x) / r.width) * (_max - _min));
}

bool UISlider::Move(Vec2 direction) {
    // Vertical arrows, and any arrow on a disabled slider, are left to move the focus. A
    // horizontal one counts as used even at the end of the range, so the focus stays here.
    if (direction.x == 0 || !IsInteractable()) return false;
    // A tenth of the range for each key press, 0.1 for 0 to 1; whole numbers step by 1, since a
    // smaller step could be rounded away.
    float step = _wholeNumbers ? 1.f : (_max - _min) / KeySteps;
    SetValue(_value + (direction.x > 0 ? step : -step));
    return true;
}
