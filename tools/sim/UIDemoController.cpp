/*
 * Exposes its fields and handlers by name through reflection, then answers the controls with log
 * lines. Focus is set once, in OnStart, by looking up the element whose id is in focusOn.
 */
#include "UIDemoController.h"

#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/ui/UISelectable.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIValues.h"

void UIDemoController::Reflect(TypeBuilder<UIDemoController>& t) {
    t.Field("layout", &UIDemoController::layout)
        .Field("focusOn", &UIDemoController::focusOn)
        .Method("Press", &UIDemoController::Press)
        .Method("Changed", &UIDemoController::Changed)
        .Method("Cancel", &UIDemoController::Cancel);
}

void UIDemoController::OnStart() {
    UIElement* target = focusOn.empty() ? nullptr : FindElement(focusOn);
    // An empty or unknown id, an element that can't be selected or a missing UI system leaves the
    // focus alone, without an error.
    if (UISystem* system = UISystem::Current(); system && target && target->Selectable())
        system->SetFocus(target->Selectable(), true);
}

void UIDemoController::Press() {
    Log::Info("[UIDemo] Play pressed");
}

void UIDemoController::Changed() {
    // The value is read from the slider with the id "volume"; without one nothing is logged.
    if (auto* slider = FindComponent<UISlider>("volume"))
        Log::Info("[UIDemo] Volume " + uivalue::FormatNumber(slider->Value()));
}

void UIDemoController::Cancel() {
    Log::Info("[UIDemo] Cancel");
}
