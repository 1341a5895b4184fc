/*
 * Builds and runs a one-line text box. The tag handler puts the picture and the field on the
 * element, adds a child label and routes markup attributes and callbacks to them. Typed characters
 * and the `text` attribute go through SetText, which cuts the text, stores it, refreshes the label
 * and then raises the event. A separate editing flag, switched by focus, click and submit, decides
 * when the caret is drawn and when onEndEdit is raised.
 */
#include "platform/ui/UIInputField.h"

#include <cmath>

#include "platform/base/Time.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIAttributes.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITheme.h"
#include "platform/ui/UIValues.h"

namespace {
// Insets the label on both sides; the caret is measured from the same value, so the two stay lined
// up.
constexpr float Padding = 24;
constexpr Color Placeholder{0.45f, 0.5f, 0.58f, 1};

// The length of `text` without its last UTF-8 character.
std::size_t WithoutLastCharacter(const std::string& text) {
    std::size_t n = text.size();
    while (n > 0) {
        --n;
        // Bytes of the form 10xxxxxx continue a character, so the walk back stops at the first
        // other byte: for "aé" (3 bytes) it passes index 2 and returns 1.
        if ((static_cast<unsigned char>(text[n]) & 0xC0) != 0x80) break;
    }
    return n;
}

// Cuts `text` to at most `limit` characters (0: no limit), never inside a character.
void Limit(std::string& text, int limit) {
    if (limit <= 0) return;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++count > limit) {
            // With limit 2, "aéb" reaches its third character at byte 3 and is cut there to "aé".
            text.resize(i);
            return;
        }
}

class InputFieldHandler final : public UITagHandler {
public:
    InputFieldHandler() : UITagHandler("inputfield") {}
    void Create(UIElement& element) const override {
        SceneObject& o = element.GetSceneObject();
        o.AddComponent<UIImage>()->color = UITheme::ControlFace;
        o.AddComponent<UIInputField>();
        element.pointerFilter = PointerFilter::STOP;
        SceneObject* child = Engine::Current().CreateSceneObject("text");
        child->GetTransform().SetParent(&o.GetTransform(), false);
        auto* label = child->AddComponent<UIText>();
        label->color = UITheme::ControlText;
        label->fontSize = UITheme::ControlFontSize;
        label->alignment = TextAnchor::MIDDLE_LEFT;
        auto* part = child->AddComponent<UIElement>();
        part->Initialise(element.Layout(), nullptr, nullptr, element.File());
        part->SetAttribute("internalId", "text");
        part->ApplyAttributes();
        part->Rect().SetOffsets({Padding, 0}, {-Padding, 0});
        element.FindComponents();
    }
    AttributeResult Apply(UIElement& element, std::string_view name, std::string_view value,
                          std::string& error) const override {
        auto* field = element.GetComponent<UIInputField>();
        if (name == "text")
            field->SetText(value);
        else if (name == "placeholder")
            field->SetPlaceholder(value);
        else if (name == "characterLimit") {
            if (!uivalue::ParseInt(value, field->characterLimit, error)) return AttributeResult::BAD;
            field->SetText(field->Text());
        } else {
            // Tries the control, then the picture, then the label; a name that one of them knows,
            // even with a bad value, goes no further.
            AttributeResult r = uiattr::ApplySelectable(*field, name, value, error);
            if (r == AttributeResult::UNKNOWN) r = uiattr::ApplyImage(*element.Image(), name, value, error);
            UIElement* text = element.FindByInternalId("text");
            if (r == AttributeResult::UNKNOWN && text && text->Text())
                r = uiattr::ApplyText(*text->Text(), name, value, error, false);
            return r;
        }
        return AttributeResult::APPLIED;
    }
    bool Bind(UIElement& element, std::string_view name, std::function<void()> call) const override {
        auto* field = element.GetComponent<UIInputField>();
        if (name == "onValueChanged")
            field->onValueChanged->Subscribe([call](std::string) { call(); });
        else if (name == "onPointerDown")
            field->onPointerDown.Subscribe(std::move(call));
        else if (name == "onPointerUp")
            field->onPointerUp.Subscribe(std::move(call));
        else
            return false;
        return true;
    }
};
} // namespace

const UITagHandler& UIInputField::TagHandler() {
    static const InputFieldHandler handler;
    return handler;
}

void UIInputField::SetText(std::string_view text) {
    // The copy is made before _text changes, so a caller may pass a view of the field's own text,
    // as the characterLimit attribute does.
    std::string limited(text);
    Limit(limited, characterLimit);
    if (limited == _text) {
        ShowText();
        return;
    }
    _text = std::move(limited);
    ShowText();
    std::shared_ptr<Event<std::string>> event = onValueChanged;
    if (event) event->Raise(_text);
}

void UIInputField::SetPlaceholder(std::string_view placeholder) {
    _placeholder = placeholder;
    ShowText();
}

void UIInputField::ShowText() {
    UIElement* element = Element();
    UIElement* label = element ? element->FindByInternalId("text") : nullptr;
    UIText* text = label ? label->Text() : nullptr;
    if (!text) return;
    bool empty = _text.empty();
    text->SetText(empty ? _placeholder : _text);
    Color c = text->color;
    // Written only when the colour disagrees with the state, so a different colour set on a filled
    // box survives further typing.
    if (empty != (c == Placeholder)) text->color = empty ? Placeholder : UITheme::ControlText;
}

void UIInputField::TextInput() {
    std::string typed = _text;
    // Control characters below 0x20 are dropped, while the bytes of multi-byte characters pass.
    // Backspace is handled afterwards, so when both come in one call it removes the newest
    // character.
    for (char c : Input::InputString())
        if (static_cast<unsigned char>(c) >= 0x20 || (c & 0x80)) typed.push_back(c);
    if (Input::GetKeyDown(KeyCode::BACKSPACE) && !typed.empty()) typed.resize(WithoutLastCharacter(typed));
    // Typing past the limit also gets here, but SetText cuts the text back to what it was and
    // raises no event.
    if (typed != _text) SetText(typed);
}

void UIInputField::FocusChanged(bool focused) {
    // If Enter has already ended the editing, the flag is down and losing the focus does not
    // report the end a second time.
    if (!focused && _editing) onEndEdit.Raise(_text);
    _editing = focused;
}

void UIInputField::SubmitDown() {
    if (_editing) onEndEdit.Raise(_text);
    _editing = !_editing;
}

void UIInputField::DrawUI(UIDrawContext& context, const UIRect& rect) {
    if (!_editing || std::fmod(Time::RealtimeSinceStartup(), 1.f) > 0.6f) return;
    UIElement* label = Element()->FindByInternalId("text");
    UIText* text = label ? label->Text() : nullptr;
    if (!text) return;
    // An empty box shows the placeholder in the label, so measuring it would push the caret behind
    // the hint; the width is 0 instead.
    float width = _text.empty() ? 0.f : text->PreferredSize(context.scale, 0).x;
    float x = rect.x + Padding + width + 4, h = text->fontSize * 1.1f;
    float y = rect.y + (rect.height - h) * 0.5f;
    Rgba8 c = DrawList::ToRgba8(context.Faded(UITheme::ControlText));
    // Takes the upper left and lower right corners: canvas y goes up, so the height comes out
    // positive when pixel y runs down.
    Vec2 a = context.Pixel({x, y + h}), b = context.Pixel({x + 4, y});
    context.list.Rect({}, {a.x, a.y, b.x - a.x, b.y - a.y}, c);
}
