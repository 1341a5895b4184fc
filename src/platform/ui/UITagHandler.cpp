/*
 * Finds the handler of an XML tag by comparing it, case included, with each entry of a table that
 * is built on the first call and kept for the rest of the process.
 */
#include "platform/ui/UITagHandler.h"

#include <array>

#include "platform/ui/UIButton.h"
#include "platform/ui/UIDropdown.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UILayoutGroup.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIToggleGroup.h"

const UITagHandler* UITagHandlers::Find(std::string_view tag) {
    // A new kind of element must be added here to be found. The size must match the list: a larger
    // one leaves null pointers at the end, which the loop would dereference.
    static const std::array<const UITagHandler*, 14> handlers{
        &UIInputField::TagHandler(),       &UIDropdown::TagHandler(),    &UIImage::LayoutHandler(),
        &UIImage::PanelHandler(),          &UIImage::TagHandler(),       &UIText::TagHandler(),
        &UIButton::TagHandler(),           &UISlider::TagHandler(),      &UIToggle::TagHandler(),
        &UIToggleGroup::TagHandler(),      &UIProgressBar::TagHandler(), &UILayoutGroup::HorizontalHandler(),
        &UILayoutGroup::VerticalHandler(), &UILayoutGroup::GridHandler()};
    for (const UITagHandler* h : handlers)
        if (h->Tag() == tag) return h;
    return nullptr;
}
