#pragma once
// A choice among `options`: the current one shows in the child element "label"; a click, Enter or
// Space opens the list over everything else, where the arrow keys move the highlight, Enter or a
// click picks and Escape or a press elsewhere closes it. `onValueChanged` (the chosen index) is an
// event object that code can take out and put back.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISelectable.h"

class DrawList;
class UITagHandler;
template <class T>
class TypeBuilder;

class UIDropdown : public UISelectable {
public:
    std::shared_ptr<Event<int>> onValueChanged = std::make_shared<Event<int>>();

    static void Reflect(TypeBuilder<UIDropdown>&) {}
    static const UITagHandler& TagHandler();

    int Value() const { return _value; }
    // Clamped to the options; listeners hear of a change.
    void SetValue(int value);
    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);

    bool IsOpen() const { return _open; }
    void Open();
    void Close();
    // Where the open list lies, in canvas units (empty when closed).
    UIRect ListRect() const;
    void DrawOpenList(UIDrawContext& context);

    void PointerUp(Vec2 position, bool inside) override;
    bool Move(Vec2 direction) override;
    void SubmitDown() override;
    void SubmitUp() override {}
    bool Cancel() override;
    void FocusChanged(bool focused) override;
    void DrawUI(UIDrawContext& context, const UIRect& rect) override;

private:
    void ShowLabel();
    std::vector<std::string> _options;
    int _value = 0;
    int _highlight = 0;
    bool _open = false;
};
