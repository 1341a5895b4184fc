#pragma once
// Sets a control's value without calling its change listeners: the control's change event is swapped
// for a shared empty one while the value is set, then put back.
#include <memory>

#include "platform/base/Event.h"

class UISlider;
class UIToggle;

class UIEventSyncExtensions {
public:
    static void SetValue(UISlider& slider, float value);
    static void SetValue(UIToggle& toggle, bool value);

private:
    static const std::shared_ptr<Event<float>>& EmptySliderEvent();
    static const std::shared_ptr<Event<bool>>& EmptyToggleEvent();
};
