/*
 * Keeps the toggles of one group exclusive. A toggle that has just come on calls TurnOthersOff,
 * which switches the rest off through SetIsOn, so their listeners hear of it too.
 */
#include "platform/ui/UIToggleGroup.h"

#include <vector>

#include "platform/loading/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UITagHandler.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIValues.h"

namespace {
class ToggleGroupHandler final : public UITagHandler {
public:
    ToggleGroupHandler() : UITagHandler("togglegroup") {}
    void Create(UIElement& element) const override { element.GetSceneObject().AddComponent<UIToggleGroup>(); }
    AttributeResult Apply(UIElement& element, std::string_view name, std::string_view value,
                          std::string& error) const override {
        if (name != "allowSwitchOff") return AttributeResult::UNKNOWN;
        // ParseBool writes straight into the component's field and leaves it as it was when the
        // text is bad.
        bool ok = uivalue::ParseBool(value, element.GetComponent<UIToggleGroup>()->allowSwitchOff, error);
        return ok ? AttributeResult::APPLIED : AttributeResult::BAD;
    }
};
} // namespace

const UITagHandler& UIToggleGroup::TagHandler() {
    static const ToggleGroupHandler handler;
    return handler;
}

void UIToggleGroup::Reflect(TypeBuilder<UIToggleGroup>&) {}

void UIToggleGroup::TurnOthersOff(UIToggle& on) {
    std::vector<UIToggle*> toggles;
    GetSceneObject().GetComponentsInChildren(toggles, true);
    // The nearest group owns a toggle, so those under a nested group are found by the search but
    // left alone.
    for (UIToggle* t : toggles)
        if (t != &on && t->Group() == this) t->SetIsOn(false);
}
