/*
 * Sets sliders, toggles, input fields and dropdowns silently. Each SetValue overload passes its
 * control, the empty event of the matching type and the actual setter to WithoutListeners, which
 * does the swap. The four empty events are shared by all controls of their kind, so nothing may
 * subscribe to them: such a listener would hear every later silent change.
 */
#include "screens/UIEventSyncExtensions.h"

#include <utility>

#include "platform/ui/UIDropdown.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIToggle.h"

namespace {
template <class Control, class EventPtr, class Set>
void WithoutListeners(Control& control, const EventPtr& empty, Set set) {
    // The control's own event is held in kept meanwhile, so its subscribers survive the swap. The
    // control still has a real event to raise, just one without listeners.
    EventPtr kept = std::exchange(control.onValueChanged, empty);
    set();
    control.onValueChanged = std::move(kept);
}
} // namespace

const std::shared_ptr<Event<float>>& UIEventSyncExtensions::EmptySliderEvent() {
    // Created on the first call and reused from then on, so a silent change allocates no new
    // event.
    static const auto emptySliderEvent = std::make_shared<Event<float>>();
    return emptySliderEvent;
}

const std::shared_ptr<Event<bool>>& UIEventSyncExtensions::EmptyToggleEvent() {
    static const auto emptyToggleEvent = std::make_shared<Event<bool>>();
    return emptyToggleEvent;
}

const std::shared_ptr<Event<std::string>>& UIEventSyncExtensions::EmptyInputFieldEvent() {
    static const auto emptyInputFieldEvent = std::make_shared<Event<std::string>>();
    return emptyInputFieldEvent;
}

const std::shared_ptr<Event<int>>& UIEventSyncExtensions::EmptyDropDownFieldEvent() {
    static const auto emptyDropDownFieldEvent = std::make_shared<Event<int>>();
    return emptyDropDownFieldEvent;
}

void UIEventSyncExtensions::SetValue(UISlider& slider, float value) {
    WithoutListeners(slider, EmptySliderEvent(), [&] { slider.SetValue(value); });
}

void UIEventSyncExtensions::SetValue(UIToggle& toggle, bool value) {
    WithoutListeners(toggle, EmptyToggleEvent(), [&] { toggle.SetIsOn(value); });
}

void UIEventSyncExtensions::SetValue(UIInputField& inputField, const std::string& value) {
    WithoutListeners(inputField, EmptyInputFieldEvent(), [&] { inputField.SetText(value); });
}

void UIEventSyncExtensions::SetValue(UIDropdown& dropdown, int value) {
    WithoutListeners(dropdown, EmptyDropDownFieldEvent(), [&] { dropdown.SetValue(value); });
}
