/*
 * Puts an on/off control together from child elements and keeps its check mark in step with its
 * state. The tag handler builds the box, check and label, and attributes set later find those
 * parts again by internal id. A click passes through the group's veto to SetIsOn, the one place
 * that changes the state: it updates the check mark, tells the listeners, then has the group
 * switch its other toggles off.
 */
#include "platform/ui/UIToggle.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIAttributes.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITheme.h"
#include "platform/ui/UIToggleGroup.h"
#include "platform/ui/UIValues.h"

namespace {
constexpr float BoxSize = 72;

// The internalId set here is what Apply and UpdateCheck search for later, so renaming a part means
// changing those look-ups too. FindComponents is left to the caller, which still has to add the
// part's image or text.
UIElement* AddPart(Transform& parent, UIElement& toggle, const char* internalId) {
    SceneObject* o = Engine::Current().CreateSceneObject(internalId);
    o->GetTransform().SetParent(&parent, false);
    auto* part = o->AddComponent<UIElement>();
    part->Initialise(toggle.Layout(), nullptr, nullptr, toggle.File());
    part->SetAttribute("internalId", internalId);
    part->ApplyAttributes();
    return part;
}

class ToggleHandler final : public UITagHandler {
public:
    ToggleHandler() : UITagHandler("toggle") {}
    void Create(UIElement& element) const override {
        element.GetSceneObject().AddComponent<UIToggle>();
        element.pointerFilter = PointerFilter::STOP;
        UIElement* box = AddPart(element.GetTransform(), element, "box");
        box->GetSceneObject().AddComponent<UIImage>()->color = UITheme::ControlFace;
        // Both anchors sit at the middle of the left edge, so the offsets alone give the size: x
        // from 0 to 72 and y from -36 to 36, a square centred vertically.
        box->Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
        box->Rect().SetOffsets({0, -BoxSize / 2}, {BoxSize, BoxSize / 2});
        UIElement* check = AddPart(box->GetTransform(), element, "check");
        check->GetSceneObject().AddComponent<UIImage>()->color = UITheme::Check;
        check->Rect().SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
        // Matches `_isOn`, which starts false. SetIsOn returns early when nothing changes, so it
        // would not hide the mark of a toggle that was never on.
        check->GetSceneObject().SetActive(false);
        UIElement* label = AddPart(element.GetTransform(), element, "label");
        auto* text = label->GetSceneObject().AddComponent<UIText>();
        text->fontSize = UITheme::ControlFontSize;
        text->alignment = TextAnchor::MIDDLE_LEFT;
        label->Rect().SetOffsets({BoxSize + 20, 0}, {0, 0});
        for (UIElement* part : {box, check, label})
            part->FindComponents();
        element.FindComponents();
    }
    AttributeResult Apply(UIElement& element, std::string_view name, std::string_view value,
                          std::string& error) const override {
        auto* toggle = element.GetComponent<UIToggle>();
        if (name == "isOn") {
            bool on = false;
            if (!uivalue::ParseBool(value, on, error)) return AttributeResult::BAD;
            toggle->SetIsOn(on);
            return AttributeResult::APPLIED;
        }
        // The box's looks: boxImage, boxColor and checkColor.
        if (name == "boxImage" || name == "boxColor" || name == "checkColor") {
            UIElement* part = element.FindByInternalId(name == "checkColor" ? "check" : "box");
            UIImage* image = part ? part->Image() : nullptr;
            if (!image) return AttributeResult::UNKNOWN;
            return uiattr::ApplyImage(*image, name == "boxImage" ? "image" : "color", value, error);
        }
        // The label's text attributes are tried only when the selectable does not know the name; a
        // value it finds BAD is reported as it is.
        AttributeResult r = uiattr::ApplySelectable(*toggle, name, value, error);
        UIElement* label = element.FindByInternalId("label");
        if (r == AttributeResult::UNKNOWN && label && label->Text())
            r = uiattr::ApplyText(*label->Text(), name, value, error, false);
        return r;
    }
    bool Bind(UIElement& element, std::string_view name, std::function<void()> call) const override {
        auto* toggle = element.GetComponent<UIToggle>();
        // The listener joins the event object held at this moment, so it stays with that object if
        // code later puts another in `onValueChanged`.
        if (name == "onValueChanged")
            toggle->onValueChanged->Subscribe([call](bool) { call(); });
        else if (name == "onClick" || name == "onPointerUp")
            toggle->onPointerUp.Subscribe(std::move(call));
        else if (name == "onPointerDown")
            toggle->onPointerDown.Subscribe(std::move(call));
        else
            return false;
        return true;
    }
};

} // namespace

const UITagHandler& UIToggle::TagHandler() {
    static const ToggleHandler handler;
    return handler;
}

// The search starts at the parent, so a group on the toggle's own object does not count. Nothing
// is cached, so a toggle moved elsewhere finds its new group at once.
UIToggleGroup* UIToggle::Group() const {
    Transform* parent = GetTransform().GetParent();
    return parent ? parent->GetSceneObject().GetComponentInParent<UIToggleGroup>() : nullptr;
}

void UIToggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    UpdateCheck();
    // The local copy keeps the event alive if a listener replaces `onValueChanged` during the
    // call.
    std::shared_ptr<Event<bool>> event = onValueChanged;
    if (event) event->Raise(_isOn);
    // `_isOn` is read again because a listener may have switched the toggle back off. The toggles
    // the group turns off come through here with false and go no further, which ends the
    // recursion.
    if (_isOn)
        if (UIToggleGroup* group = Group()) group->TurnOthersOff(*this);
}

void UIToggle::Click() {
    UIToggleGroup* group = Group();
    // Only clicks are held back; SetIsOn(false) from code still switches the group's last toggle
    // off.
    if (_isOn && group && !group->allowSwitchOff) return;
    SetIsOn(!_isOn);
}

void UIToggle::UpdateCheck() {
    if (UIElement* element = Element())
        if (UIElement* check = element->FindByInternalId("check")) check->GetSceneObject().SetActive(_isOn);
}
