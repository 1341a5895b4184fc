#pragma once
// A button: clicked by a press and release over it, or Enter or Space while it has the focus. Click
// listeners added by code and those bound in the layout sit in the same `onClick` event, so clearing
// it removes them all.
#include "platform/base/Event.h"
#include "platform/ui/UISelectable.h"

class UITagHandler;
template <class T>
class TypeBuilder;

class UIButton : public UISelectable {
public:
    Event<> onClick;

    static void Reflect(TypeBuilder<UIButton>&) {}
    static const UITagHandler& TagHandler();

protected:
    void Click() override { onClick.Raise(); }
};
