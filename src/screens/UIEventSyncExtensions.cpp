/*
 * Both setters share one template that lends the control an empty event, runs the set and returns
 * the kept one. The empty events are created on first use and shared by all controls of their
 * kind, so nothing may subscribe to them.
 */
#include "screens/UIEventSyncExtensions.h"

#include <utility>

#include "platform/ui/UISlider.h"
#include "platform/ui/UIToggle.h"

namespace {
template <class Control, class EventPtr, class Set>
void WithoutListeners(Control& control, const EventPtr& empty, Set set) {
    EventPtr kept = std::exchange(control.onValueChanged, empty);
    set();
    // The same event object goes back, with its subscriptions intact.
    control.onValueChanged = std::move(kept);
}
} // namespace

const std::shared_ptr<Event<float>>& UIEventSyncExtensions::EmptySliderEvent() {
    static const auto emptySliderEvent = std::make_shared<Event<float>>();
    return emptySliderEvent;
}

const std::shared_ptr<Event<bool>>& UIEventSyncExtensions::EmptyToggleEvent() {
    static const auto emptyToggleEvent = std::make_shared<Event<bool>>();
    return emptyToggleEvent;
}

void UIEventSyncExtensions::SetValue(UISlider& slider, float value) {
    WithoutListeners(slider, EmptySliderEvent(), [&] { slider.SetValue(value); });
}

void UIEventSyncExtensions::SetValue(UIToggle& toggle, bool value) {
    WithoutListeners(toggle, EmptyToggleEvent(), [&] { toggle.SetIsOn(value); });
}
