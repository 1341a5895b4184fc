#pragma once
// The scene's one navigation relay: screens hand their requests to RelayAction and the screen-flow
// graph, subscribed to UIEvent, answers them. Subscribers run inside RelayAction, in subscription
// order; the relay does not own them.
#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "screens/UIEventActionEnums.h"

class UIEventRelay : public Component {
public:
    Event<UIEventActionEnums> UIEvent;

    // With no subscriber does nothing.
    void RelayAction(UIEventActionEnums actionEnum);
};
