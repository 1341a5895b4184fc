/*
 * Builds a button from its layout tag and connects the layout's callbacks to its events. Create
 * puts image, button and label on one object, Apply passes attributes to whichever of them knows
 * the name, and Bind depends on Create having added the UIButton.
 */
#include "platform/ui/UIButton.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIAttributes.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITheme.h"

namespace {
class ButtonHandler final : public UITagHandler {
public:
    ButtonHandler() : UITagHandler("button") {}
    void Create(UIElement& element) const override {
        SceneObject& o = element.GetSceneObject();
        o.AddComponent<UIImage>()->color = UITheme::ControlFace;
        o.AddComponent<UIButton>();
        UIText* label = o.AddComponent<UIText>();
        label->color = UITheme::ControlText;
        label->fontSize = UITheme::ControlFontSize;
        // Hit passes over elements set to IGNORE, so the filter is what makes the button a pointer
        // target.
        element.pointerFilter = PointerFilter::STOP;
    }
    AttributeResult Apply(UIElement& element, std::string_view name, std::string_view value,
                          std::string& error) const override {
        return uiattr::ApplyControl(element, name, value, error);
    }
    bool Bind(UIElement& element, std::string_view name, std::function<void()> call) const override {
        auto* button = element.GetComponent<UIButton>();
        if (name == "onClick")
            button->onClick.Subscribe(std::move(call));
        else if (name == "onPointerDown")
            button->onPointerDown.Subscribe(std::move(call));
        else if (name == "onPointerUp")
            button->onPointerUp.Subscribe(std::move(call));
        else
            return false;
        // False is returned just for an event name the button does not have.
        return true;
    }
};
} // namespace

const UITagHandler& UIButton::TagHandler() {
    // Built on the first call and then shared, which works because the handler keeps no state per
    // element.
    static const ButtonHandler handler;
    return handler;
}
