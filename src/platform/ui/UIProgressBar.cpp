/*
 * Builds a progress bar from a track picture, a fill child and a label child, and keeps the two
 * children in step with one stored percentage. Attributes and code set the number through
 * SetPercentage, which limits it and calls Update; Update finds the children by their internal
 * ids, so those ids must match the ones given at creation.
 */
#include "platform/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/loading/TypeRegistry.h"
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
class ProgressBarHandler final : public UITagHandler {
public:
    ProgressBarHandler() : UITagHandler("progressbar") {}
    void Create(UIElement& element) const override {
        SceneObject& o = element.GetSceneObject();
        o.AddComponent<UIImage>()->color = UITheme::Track;
        SceneObject* fill = Engine::Current().CreateSceneObject("fill");
        fill->GetTransform().SetParent(&o.GetTransform(), false);
        fill->AddComponent<UIImage>()->color = UITheme::Fill;
        auto* part = fill->AddComponent<UIElement>();
        part->Initialise(element.Layout(), nullptr, nullptr, element.File());
        part->SetAttribute("internalId", "fill");
        part->ApplyAttributes();
        // Both x anchors start at 0, so the fill has no width until Update moves the right one.
        part->Rect().SetAnchors({0, 0}, {0, 1});
        // The label draws over the fill: it sits on a last child.
        SceneObject* label = Engine::Current().CreateSceneObject("text");
        label->GetTransform().SetParent(&o.GetTransform(), false);
        label->AddComponent<UIText>()->color = UITheme::ControlText;
        auto* text = label->AddComponent<UIElement>();
        text->Initialise(element.Layout(), nullptr, nullptr, element.File());
        text->SetAttribute("internalId", "text");
        text->ApplyAttributes();
        o.AddComponent<UIProgressBar>();
        element.FindComponents();
    }
    AttributeResult Apply(UIElement& element, std::string_view name, std::string_view value,
                          std::string& error) const override {
        auto* bar = element.GetComponent<UIProgressBar>();
        if (name == "percentage") {
            float p = 0;
            if (!uivalue::ParseFloat(value, p, error)) return AttributeResult::BAD;
            bar->SetPercentage(p);
            return AttributeResult::APPLIED;
        }
        if (name == "showText") {
            if (!uivalue::ParseBool(value, bar->showText, error)) return AttributeResult::BAD;
            // Setting the same percentage again runs Update, which writes or clears the label for
            // the new flag.
            bar->SetPercentage(bar->Percentage());
            return AttributeResult::APPLIED;
        }
        UIElement* fill = element.FindByInternalId("fill");
        if (name == "fillColor" && fill && fill->Image())
            return uivalue::ParseColor(value, fill->Image()->color, error) ? AttributeResult::APPLIED
                                                                           : AttributeResult::BAD;
        AttributeResult r = uiattr::ApplyImage(*element.Image(), name, value, error);
        UIElement* label = element.FindByInternalId("text");
        // The track picture gets a name first and the label takes what it does not know. `text` is
        // held back because Update owns the label's content and would overwrite it.
        if (r == AttributeResult::UNKNOWN && label && label->Text() && name != "text")
            r = uiattr::ApplyText(*label->Text(), name, value, error, false);
        return r;
    }
};
} // namespace

const UITagHandler& UIProgressBar::TagHandler() {
    static const ProgressBarHandler handler;
    return handler;
}

void UIProgressBar::Reflect(TypeBuilder<UIProgressBar>& t) {
    // The percentage is not registered as a field, since writing it directly would skip the
    // clamping and the update of the children.
    t.Field("showText", &UIProgressBar::showText);
}

void UIProgressBar::SetPercentage(float percentage) {
    // Checked before clamping because std::clamp would let NaN through into the anchors. Infinity
    // counts as 0 too, not as 100.
    _percentage = std::isfinite(percentage) ? std::clamp(percentage, 0.f, 100.f) : 0.f;
    Update();
}

void UIProgressBar::Update() {
    UIElement* element = GetComponent<UIElement>();
    if (!element) return;
    // The fill is sized by its anchor, so it follows the bar's width without another update: 25
    // puts its right edge at 0.25 of the bar.
    if (UIElement* fill = element->FindByInternalId("fill"))
        fill->Rect().SetAnchors({0, 0}, {_percentage / 100, 1});
    // Only the label is rounded: 33.4 reads "33%" while the fill stays at 0.334. An empty string
    // removes the text when showText is off.
    if (UIElement* label = element->FindByInternalId("text"))
        if (UIText* text = label->Text())
            text->SetText(showText ? uivalue::FormatNumber(std::round(_percentage)) + "%" : std::string());
}
