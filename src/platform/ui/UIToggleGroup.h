#pragma once
// Makes the toggles below its element exclusive: at most one is on (exactly one unless
// `allowSwitchOff`).
#include "platform/scene/Component.h"

class UIToggle;
class UITagHandler;
template <class T>
class TypeBuilder;

class UIToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    static void Reflect(TypeBuilder<UIToggleGroup>& t);
    static const UITagHandler& TagHandler();

    // Switches every other toggle of the group off.
    void TurnOthersOff(UIToggle& on);
};
