#pragma once
// A one-line text box: while it has the focus (a press on it, or Tab) typed text goes into it and
// Backspace takes the last character off; Enter ends the editing. The text shows in the child element
// "text", the `placeholder` in its place while the box is empty. `onValueChanged` is an event object
// that code can take out and put back; it hears every change of the text.
#include <memory>
#include <string>

#include "platform/base/Event.h"
#include "platform/ui/UISelectable.h"

class UITagHandler;
template <class T>
class TypeBuilder;

class UIInputField : public UISelectable {
public:
    std::shared_ptr<Event<std::string>> onValueChanged = std::make_shared<Event<std::string>>();
    Event<std::string> onEndEdit;
    int characterLimit = 0; // 0: none

    static void Reflect(TypeBuilder<UIInputField>&) {}
    static const UITagHandler& TagHandler();

    const std::string& Text() const { return _text; }
    // Cut to the limit; listeners hear of a change.
    void SetText(std::string_view text);
    void SetPlaceholder(std::string_view placeholder);
    bool IsEditing() const { return _editing; }

    bool WantsText() const override { return _editing && IsInteractable(); }
    void TextInput() override;
    void FocusChanged(bool focused) override;
    void SubmitDown() override;
    void SubmitUp() override {}
    void DrawUI(UIDrawContext& context, const UIRect& rect) override;

protected:
    void Click() override { _editing = true; }

private:
    void ShowText();
    std::string _text;
    std::string _placeholder;
    bool _editing = false;
};
