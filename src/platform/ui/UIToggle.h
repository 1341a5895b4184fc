#pragma once
// An on/off box with a label: a click, Enter or Space flips it. Inside a toggle group (the nearest
// ancestor element with a UIToggleGroup) switching one on switches the others off, and the one that is
// on stays on unless the group allows none. Parts: child elements "box", "check" (inside the box) and
// "label"; a layout may give the box a picture and colours (boxImage, boxColor, checkColor).
// `onValueChanged` is an event object that code can take out and put back.
#include <memory>

#include "platform/base/Event.h"
#include "platform/ui/UISelectable.h"

class UITagHandler;
class UIToggleGroup;
template <class T>
class TypeBuilder;

class UIToggle : public UISelectable {
public:
    std::shared_ptr<Event<bool>> onValueChanged = std::make_shared<Event<bool>>();

    static void Reflect(TypeBuilder<UIToggle>&) {}
    static const UITagHandler& TagHandler();

    bool IsOn() const { return _isOn; }
    // Listeners hear of a change; switching on turns the rest of the group off.
    void SetIsOn(bool on);
    UIToggleGroup* Group() const;

protected:
    void Click() override;

private:
    void UpdateCheck();
    bool _isOn = false;
};
