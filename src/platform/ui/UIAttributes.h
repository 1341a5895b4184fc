#pragma once
// Attributes that several tag handlers share: a picture's, a label's and a control's.
#include <string>
#include <string_view>

#include "platform/ui/UITagHandler.h"

class UIImage;
class UISelectable;
class UIText;

namespace uiattr {
// color, image, preserveAspect, border, fillMethod, fillAmount, fillClockwise.
AttributeResult ApplyImage(UIImage& image, std::string_view name, std::string_view value, std::string& error);
// text, fontSize, alignment, wrap, outline, outlineWidth, shadow, shadowOffset, font, and the colour
// as "color", or as "textColor" where "color" belongs to the picture.
AttributeResult ApplyText(UIText& text, std::string_view name, std::string_view value, std::string& error,
                          bool colorIsText);
// navUp, navDown, navLeft, navRight and the state colours.
AttributeResult ApplySelectable(UISelectable& control, std::string_view name, std::string_view value,
                                std::string& error);
// The first of the three that knows the attribute.
AttributeResult ApplyControl(UIElement& element, std::string_view name, std::string_view value,
                             std::string& error);
} // namespace uiattr
