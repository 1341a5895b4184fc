/*
 * Enters the UI enumerations and components in the type table under their text names. The
 * enumerations come first, each with its list of member names, then the components, where a
 * control built on UISelectable names it as its base. The enumeration names are what
 * uivalue::ParseEnum matches attribute text against when the table passed in is the global one, so
 * they are part of the layout format as much as of the code.
 */
#include "platform/ui/UiTypes.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIDropdown.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UILayoutGroup.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIToggleGroup.h"

void RegisterUiTypes(TypeRegistry& types) {
    // The strings are written out by hand and nothing ties them to the enumerators. A member added
    // to an enumeration needs its own entry here, or text naming it is refused; a renamed string
    // breaks layouts that use the old one.
    types.Enum<ScaleMode>("ScaleMode", {{"CONSTANT_PIXEL_SIZE", ScaleMode::CONSTANT_PIXEL_SIZE},
                                        {"SCALE_WITH_SCREEN_SIZE", ScaleMode::SCALE_WITH_SCREEN_SIZE},
                                        {"CONSTANT_PHYSICAL_SIZE", ScaleMode::CONSTANT_PHYSICAL_SIZE}});
    types.Enum<UIAnimation>("UIAnimation", {{"NONE", UIAnimation::NONE},
                                            {"FADE", UIAnimation::FADE},
                                            {"SLIDE_LEFT", UIAnimation::SLIDE_LEFT},
                                            {"SLIDE_RIGHT", UIAnimation::SLIDE_RIGHT},
                                            {"SLIDE_TOP", UIAnimation::SLIDE_TOP},
                                            {"SLIDE_BOTTOM", UIAnimation::SLIDE_BOTTOM},
                                            {"SCALE", UIAnimation::SCALE}});
    types.Enum<PointerFilter>(
        "PointerFilter",
        {{"IGNORE", PointerFilter::IGNORE}, {"PASS", PointerFilter::PASS}, {"STOP", PointerFilter::STOP}});
    types.Enum<FillMethod>("FillMethod", {{"NONE", FillMethod::NONE},
                                          {"HORIZONTAL", FillMethod::HORIZONTAL},
                                          {"VERTICAL", FillMethod::VERTICAL},
                                          {"RADIAL", FillMethod::RADIAL}});
    // One name for each pairing of three heights with three sides, so a layout sets both
    // alignments with a single word such as "UPPER_LEFT".
    types.Enum<TextAnchor>("TextAnchor", {{"UPPER_LEFT", TextAnchor::UPPER_LEFT},
                                          {"UPPER_CENTER", TextAnchor::UPPER_CENTER},
                                          {"UPPER_RIGHT", TextAnchor::UPPER_RIGHT},
                                          {"MIDDLE_LEFT", TextAnchor::MIDDLE_LEFT},
                                          {"MIDDLE_CENTER", TextAnchor::MIDDLE_CENTER},
                                          {"MIDDLE_RIGHT", TextAnchor::MIDDLE_RIGHT},
                                          {"LOWER_LEFT", TextAnchor::LOWER_LEFT},
                                          {"LOWER_CENTER", TextAnchor::LOWER_CENTER},
                                          {"LOWER_RIGHT", TextAnchor::LOWER_RIGHT}});
    // Components without a second template argument are entered with no base named.
    types.Component<CanvasScaler>("CanvasScaler");
    types.Component<UICanvas>("UICanvas");
    types.Component<RectTransform>("RectTransform");
    types.Component<UIElement>("UIElement");
    types.Component<UIImage>("UIImage");
    types.Component<UIText>("UIText");
    // UISelectable is registered in its own right, ahead of the controls that name it as their
    // base.
    types.Component<UISelectable>("UISelectable");
    types.Component<UIButton, UISelectable>("UIButton");
    types.Component<UISlider, UISelectable>("UISlider");
    // The base has to agree with the class declaration: UIToggle derives from UISelectable, while
    // UIToggleGroup is a plain Component and names none.
    types.Component<UIToggle, UISelectable>("UIToggle");
    types.Component<UIToggleGroup>("UIToggleGroup");
    types.Component<UIInputField, UISelectable>("UIInputField");
    types.Component<UIDropdown, UISelectable>("UIDropdown");
    types.Component<UIProgressBar>("UIProgressBar");
    types.Component<UILayoutGroup>("UILayoutGroup");
    types.Component<LayoutController>("LayoutController");
}
