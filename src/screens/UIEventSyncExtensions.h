#pragma once
// Sets a control's value without calling its change listeners: the control's change event is swapped
// for a shared empty one of its kind while the value is set, then put back.
#include <memory>
#include <string>

#include "platform/base/Event.h"

class UIDropdown;
class UIInputField;
class UISlider;
class UIToggle;

class UIEventSyncExtensions {
public:
    static void SetValue(UISlider& slider, float value);
    static void SetValue(UIToggle& toggle, bool value);
    // Sets the field's text.
    static void SetValue(UIInputField& inputField, const std::string& value);
    // Sets the selected index.
    static void SetValue(UIDropdown& dropdown, int value);

private:
    static const std::shared_ptr<Event<float>>& EmptySliderEvent();
    static const std::shared_ptr<Event<bool>>& EmptyToggleEvent();
    static const std::shared_ptr<Event<std::string>>& EmptyInputFieldEvent();
    static const std::shared_ptr<Event<int>>& EmptyDropDownFieldEvent();
};
