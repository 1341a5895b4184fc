/*
 * Runs a dropdown: a box with a label and an arrow, and a list of options that opens over the
 * canvas. Opening registers the dropdown as the canvas's popup, which makes the canvas draw the
 * list last and hit-test it first. Pointer and keyboard both end in SetValue, which clamps the
 * index, updates the label and raises the event on a change. Moving through the list alters just
 * the highlight until it is submitted.
 */
#include "platform/ui/UIDropdown.h"

#include <algorithm>

#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIAttributes.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITheme.h"
#include "platform/ui/UIValues.h"

namespace {
constexpr float Padding = 24;
constexpr float ArrowSize = 28;

// Empty entries between bars are kept, but a bar at the end adds none: "A||B" gives "A", "" and
// "B", while "A|" gives "A" alone and empty text gives no options.
std::vector<std::string> SplitOptions(std::string_view text) {
    std::vector<std::string> options;
    while (!text.empty()) {
        std::size_t bar = std::min(text.find('|'), text.size());
        options.emplace_back(text.substr(0, bar));
        text.remove_prefix(std::min(bar + 1, text.size()));
    }
    return options;
}

class DropdownHandler final : public UITagHandler {
public:
    DropdownHandler() : UITagHandler("dropdown") {}
    void Create(UIElement& element) const override {
        SceneObject& o = element.GetSceneObject();
        o.AddComponent<UIImage>()->color = UITheme::ControlFace;
        o.AddComponent<UIDropdown>();
        element.pointerFilter = PointerFilter::STOP;
        SceneObject* child = Engine::Current().CreateSceneObject("label");
        child->GetTransform().SetParent(&o.GetTransform(), false);
        auto* label = child->AddComponent<UIText>();
        label->color = UITheme::ControlText;
        label->fontSize = UITheme::ControlFontSize;
        label->alignment = TextAnchor::MIDDLE_LEFT;
        auto* part = child->AddComponent<UIElement>();
        part->Initialise(element.Layout(), nullptr, nullptr, element.File());
        // ShowLabel, Apply and DrawOpenList all find the label by this id.
        part->SetAttribute("internalId", "label");
        part->ApplyAttributes();
        // Leaves 24 units free on the left and 80 on the right. The arrow is centred 52 units from
        // the right edge and is about 17 wide to either side, so text within the label's rectangle
        // stays clear of it.
        part->Rect().SetOffsets({Padding, 0}, {-Padding - ArrowSize * 2, 0});
        element.FindComponents();
    }
    AttributeResult Apply(UIElement& element, std::string_view name, std::string_view value,
                          std::string& error) const override {
        auto* dropdown = element.GetComponent<UIDropdown>();
        if (name == "options") {
            dropdown->SetOptions(SplitOptions(value));
            return AttributeResult::APPLIED;
        }
        if (name == "value") {
            int index = 0;
            if (!uivalue::ParseInt(value, index, error)) return AttributeResult::BAD;
            // The index is clamped to the options present at this moment, so "options" has to be
            // applied before "value"; with none yet, any index becomes 0.
            dropdown->SetValue(index);
            return AttributeResult::APPLIED;
        }
        AttributeResult r = uiattr::ApplySelectable(*dropdown, name, value, error);
        if (r == AttributeResult::UNKNOWN) r = uiattr::ApplyImage(*element.Image(), name, value, error);
        UIElement* label = element.FindByInternalId("label");
        // "text" is refused because ShowLabel sets the label's text from the chosen option and
        // would overwrite it.
        if (r == AttributeResult::UNKNOWN && label && label->Text() && name != "text")
            r = uiattr::ApplyText(*label->Text(), name, value, error, false);
        return r;
    }
    bool Bind(UIElement& element, std::string_view name, std::function<void()> call) const override {
        auto* dropdown = element.GetComponent<UIDropdown>();
        // The new index is dropped, as a callback bound in the layout takes no argument.
        if (name == "onValueChanged")
            dropdown->onValueChanged->Subscribe([call](int) { call(); });
        else if (name == "onPointerDown")
            dropdown->onPointerDown.Subscribe(std::move(call));
        else if (name == "onPointerUp")
            dropdown->onPointerUp.Subscribe(std::move(call));
        else
            return false;
        return true;
    }
};
} // namespace

const UITagHandler& UIDropdown::TagHandler() {
    static const DropdownHandler handler;
    return handler;
}

void UIDropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // A shorter list can pull the value in: index 4 with three options becomes 2, and listeners
    // are told. The label is refreshed even when the index stands, because its option may now read
    // differently.
    int clamped = std::clamp(_value, 0, std::max(0, int(_options.size()) - 1));
    if (clamped != _value) SetValue(clamped);
    ShowLabel();
}

void UIDropdown::SetValue(int value) {
    value = std::clamp(value, 0, std::max(0, int(_options.size()) - 1));
    // Setting the current value again raises no event.
    if (value == _value) {
        ShowLabel();
        return;
    }
    _value = value;
    ShowLabel();
    // The local copy keeps the event alive while it is raised, even if a listener destroys this
    // dropdown. Value and label are already updated, so listeners see the new state.
    std::shared_ptr<Event<int>> event = onValueChanged;
    if (event) event->Raise(_value);
}

void UIDropdown::ShowLabel() {
    UIElement* element = Element();
    UIElement* label = element ? element->FindByInternalId("label") : nullptr;
    // With no options the value is 0, which is not below the count, so the label is emptied.
    if (label && label->Text())
        label->Text()->SetText(_value < int(_options.size()) ? _options[std::size_t(_value)] : std::string());
}

void UIDropdown::Open() {
    if (_options.empty() || !IsInteractable()) return;
    _open = true;
    _highlight = _value;
    if (UICanvas* canvas = GetSceneObject().GetComponentInParent<UICanvas>()) canvas->SetPopup(this);
}

void UIDropdown::Close() {
    // A closed dropdown must stop here, or it would clear the popup that another one has set on
    // the canvas.
    if (!_open) return;
    _open = false;
    if (UICanvas* canvas = GetSceneObject().GetComponentInParent<UICanvas>()) canvas->SetPopup(nullptr);
}

UIRect UIDropdown::ListRect() const {
    UIElement* element = Element();
    if (!_open || !element) return {};
    const UIRect& r = element->Rect().Rect();
    // Each row is as tall as the box. A box 50 high with three options needs 150: at y 200 the
    // list starts at 50, below the box; at y 100 it would end below 0, so it starts at 150, on top
    // of the box.
    float height = r.height * float(_options.size());
    // Below the box, or above it when the canvas ends first.
    float y = r.y - height >= 0 ? r.y - height : r.y + r.height;
    return {r.x, y, r.width, height};
}

void UIDropdown::PointerUp(Vec2 position, bool inside) {
    // Press state and list are read before the base class handles the release, so nothing it
    // changes can affect the choice below.
    bool wasPressed = IsPressed();
    UIRect list = ListRect();
    UISelectable::PointerUp(position, false);
    if (!wasPressed) return;
    if (_open && list.Contains(position) && !_options.empty()) {
        // Rows count down from the top edge. In a list from y 50 to 200 with three rows, y 120
        // gives 80 / 50, so row 1; y 50 gives 3, which the clamp brings back to the last row.
        int row = int((list.y + list.height - position.y) / (list.height / float(_options.size())));
        SetValue(std::clamp(row, 0, int(_options.size()) - 1));
        Close();
    } else if (inside) {
        if (_open)
            Close();
        else
            Open();
    } else {
        Close();
    }
}

bool UIDropdown::Move(Vec2 direction) {
    if (!_open || direction.y == 0) return false;
    // Downwards means a higher index, since the first option is at the top. The highlight stops at
    // either end and does not wrap round.
    _highlight = std::clamp(_highlight + (direction.y < 0 ? 1 : -1), 0, int(_options.size()) - 1);
    return true;
}

void UIDropdown::SubmitDown() {
    if (!IsInteractable()) return;
    // The first submit opens the list and the next one takes the highlighted option.
    if (!_open) {
        Open();
        return;
    }
    SetValue(_highlight);
    Close();
}

bool UIDropdown::Cancel() {
    if (!_open) return false;
    Close();
    return true;
}

void UIDropdown::FocusChanged(bool focused) {
    // The highlighted option is discarded, not chosen.
    if (!focused) Close();
}

void UIDropdown::DrawUI(UIDrawContext& context, const UIRect& rect) {
    // The arrow: a small downward triangle at the right.
    float cx = rect.x + rect.width - Padding - ArrowSize, cy = rect.y + rect.height * 0.5f;
    Rgba8 c = DrawList::ToRgba8(context.Faded(UITheme::ControlText));
    int first = context.list.BeginTriangles({});
    context.list.Vertex(context.Pixel({cx - ArrowSize * 0.6f, cy + ArrowSize * 0.35f}), c, {});
    context.list.Vertex(context.Pixel({cx + ArrowSize * 0.6f, cy + ArrowSize * 0.35f}), c, {});
    context.list.Vertex(context.Pixel({cx, cy - ArrowSize * 0.45f}), c, {});
    for (int i = 0; i < 3; ++i)
        context.list.Index(first + i);
}

void UIDropdown::DrawOpenList(UIDrawContext& context) {
    UIRect list = ListRect();
    // A positive height means that the list is open, has an element and holds at least one option,
    // which the Element() call and the division below rely on.
    if (list.height <= 0) return;
    UIElement* label = Element()->FindByInternalId("label");
    UIText* text = label ? label->Text() : nullptr;
    float rowHeight = list.height / float(_options.size());
    auto pixels = [&](UIRect r) {
        Vec2 a = context.Pixel({r.x, r.y + r.height}), b = context.Pixel({r.x + r.width, r.y});
        return DrawRect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    // The edge colour fills the whole list first. Rows inset by 3 units then leave a border of 3
    // around the list and lines of 6 between the rows.
    context.list.Rect({}, pixels(list), DrawList::ToRgba8(UITheme::FocusEdge));
    for (std::size_t i = 0; i < _options.size(); ++i) {
        UIRect row{list.x + 3, list.y + list.height - rowHeight * float(i + 1) + 3, list.width - 6,
                   rowHeight - 6};
        Color face = int(i) == _highlight ? UITheme::PopupHighlight : UITheme::Popup;
        context.list.Rect({}, pixels(row), DrawList::ToRgba8(face));
        if (!text || _options[i].empty()) continue;
        int pixelSize = std::max(1, Mathf::ClampToInt(text->fontSize * context.scale));
        const Font& font = text->font ? *text->font : *Font::Default();
        DrawTexture t = context.list.TextTexture(font, pixelSize, 0, _options[i]);
        // Without a texture only this row's text is left out; its background is already drawn.
        if (!t) continue;
        DrawRect r = pixels(row);
        context.list.Text(t, {r.x + Padding * context.scale, r.y + (r.height - float(t.height)) * 0.5f},
                          DrawList::ToRgba8(UITheme::ControlText));
    }
}
