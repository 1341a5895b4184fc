/*
 * Turns the text of one layout attribute into a field of an image, a text or a control. Each
 * function tries the names it knows and answers APPLIED, BAD when the value does not parse or is
 * out of range, or UNKNOWN when the name is not its own. Tag handlers chain the functions on that
 * answer: UNKNOWN passes the attribute to the next one, while BAD ends the search with the error
 * text filled in.
 */
#include "platform/ui/UIAttributes.h"

#include "platform/base/Log.h"
#include "platform/loading/Resources.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISelectable.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIValues.h"

namespace uiattr {
namespace {
AttributeResult Result(bool ok) {
    return ok ? AttributeResult::APPLIED : AttributeResult::BAD;
}
} // namespace

AttributeResult ApplyImage(UIImage& image, std::string_view name, std::string_view value,
                           std::string& error) {
    if (name == "color") return Result(uivalue::ParseColor(value, image.color, error));
    if (name == "image") {
        // Both fields are reset first, so an empty value clears the picture and a failed load
        // leaves no trace of the previous one.
        image.sprite = nullptr;
        image.missingSprite = false;
        if (value.empty()) return AttributeResult::APPLIED;
        image.sprite = Resources::Load<Sprite>(value);
        // A sprite that loads but is empty also counts as missing; just the null case is logged
        // here. Either way the attribute is APPLIED, since its name and value were understood.
        image.missingSprite = !image.sprite || image.sprite->IsEmpty();
        if (image.missingSprite && !image.sprite)
            Log::Error("Missing sprite '" + std::string(value) + "': the element draws without its picture");
        return AttributeResult::APPLIED;
    }
    if (name == "preserveAspect") return Result(uivalue::ParseBool(value, image.preserveAspect, error));
    if (name == "border") return Result(uivalue::ParseEdges(value, image.border, error));
    if (name == "fillMethod") return Result(uivalue::ParseEnum(value, image.fillMethod, error));
    if (name == "fillAmount") {
        // Parsed into a local so that the amount reaches the image through SetFillAmount, and a
        // value that fails to parse leaves the image's amount as it was.
        float amount = 0;
        if (!uivalue::ParseFloat(value, amount, error)) return AttributeResult::BAD;
        image.SetFillAmount(amount);
        return AttributeResult::APPLIED;
    }
    if (name == "fillClockwise") return Result(uivalue::ParseBool(value, image.fillClockwise, error));
    return AttributeResult::UNKNOWN;
}

AttributeResult ApplyText(UIText& text, std::string_view name, std::string_view value, std::string& error,
                          bool colorIsText) {
    if (name == "text") {
        text.SetText(value);
        return AttributeResult::APPLIED;
    }
    // The text answers to exactly one of the two names. With colorIsText false, "color" comes back
    // as UNKNOWN.
    if (name == (colorIsText ? "color" : "textColor"))
        return Result(uivalue::ParseColor(value, text.color, error));
    if (name == "fontSize") {
        if (!uivalue::ParseFloat(value, text.fontSize, error)) return AttributeResult::BAD;
        // The range excludes 0 and includes 1000.
        if (text.fontSize <= 0 || text.fontSize > 1000) {
            error = "'" + std::string(value) + "' is outside 0 to 1000";
            return AttributeResult::BAD;
        }
        return AttributeResult::APPLIED;
    }
    if (name == "alignment") return Result(uivalue::ParseEnum(value, text.alignment, error));
    if (name == "wrap") return Result(uivalue::ParseBool(value, text.wrap, error));
    if (name == "outline") return Result(uivalue::ParseColor(value, text.outlineColor, error));
    if (name == "outlineWidth") return Result(uivalue::ParseFloat(value, text.outlineWidth, error));
    if (name == "shadow") return Result(uivalue::ParseColor(value, text.shadowColor, error));
    if (name == "shadowOffset") return Result(uivalue::ParseVec2(value, text.shadowOffset, error));
    if (name == "font") {
        // An empty value goes back to no font of its own; the dropdown's open list, for one, then
        // draws with Font::Default().
        text.font = value.empty() ? nullptr : Resources::Load<Font>(value);
        return AttributeResult::APPLIED;
    }
    return AttributeResult::UNKNOWN;
}

AttributeResult ApplySelectable(UISelectable& control, std::string_view name, std::string_view value,
                                std::string& error) {
    if (name == "navUp")
        control.navUp = value;
    else if (name == "navDown")
        control.navDown = value;
    else if (name == "navLeft")
        control.navLeft = value;
    else if (name == "navRight")
        control.navRight = value;
    else if (name == "normalColor")
        return Result(uivalue::ParseColor(value, control.normalColor, error));
    else if (name == "hoverColor")
        return Result(uivalue::ParseColor(value, control.hoverColor, error));
    else if (name == "pressedColor")
        return Result(uivalue::ParseColor(value, control.pressedColor, error));
    else if (name == "disabledColor")
        return Result(uivalue::ParseColor(value, control.disabledColor, error));
    else
        return AttributeResult::UNKNOWN;
    // Reached by the four navigation names only, as the colour branches have already returned. The
    // target is stored as text, without checking that such an element exists.
    return AttributeResult::APPLIED;
}

AttributeResult ApplyControl(UIElement& element, std::string_view name, std::string_view value,
                             std::string& error) {
    // The order settles names that more than one part could claim: on an element with an image,
    // "color" goes to the image and the label is coloured by "textColor". A BAD answer is kept, so
    // a later part never retries a value that an earlier one rejected.
    AttributeResult r = AttributeResult::UNKNOWN;
    if (UISelectable* control = element.Selectable()) r = ApplySelectable(*control, name, value, error);
    if (r == AttributeResult::UNKNOWN && element.Image())
        r = ApplyImage(*element.Image(), name, value, error);
    if (r == AttributeResult::UNKNOWN && element.Text())
        r = ApplyText(*element.Text(), name, value, error, false);
    return r;
}
} // namespace uiattr
