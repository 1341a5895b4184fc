#pragma once
// The confirmation dialog. In the game it asks whether to quit: its buttons are bound to
// ExitApplication and CancelConfirmExit. Show can also build the row of buttons at run time from
// records, one clone of the hidden template "confirmButtonTemplate" per record in "buttonContainer",
// named "confirmationButton0", "confirmationButton1", ...; each Show replaces the earlier clones.
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/scene/Task.h"
#include "platform/ui/LayoutController.h"
#include "screens/ConfirmationButton.h"

class UIEventRelay;
template <class T>
class TypeBuilder;

class ConfirmationController : public LayoutController {
public:
    // Shows the dialog, then builds the buttons (at once when the layout is ready). `msg` is not shown.
    void Show(const std::string& msg, std::vector<ConfirmationButton> confirmationButtons);
    using LayoutController::Show;
    Task DelayedShow(std::vector<ConfirmationButton> confirmationButtons);

    void ExitApplication();
    void CancelConfirmExit();
    void ShowTest();
    void HideTest();
    void ButtonCallBackTest();

    static void Reflect(TypeBuilder<ConfirmationController>& t);

private:
    Ref<UIEventRelay> _uiRelay;
    unsigned _builds = 0;
};
