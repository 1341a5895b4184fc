/*
 * Shows the dialog and, when given button records, rebuilds its button row in a task that waits
 * until the layout is ready. A counter shared by these tasks lets only the latest showing build
 * the row. The methods listed in Reflect can be reached by name; they pass quitting to the game
 * manager and cancelling to the event relay.
 */
#include "screens/ConfirmationController.h"

#include "core/GameManager.h"
#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIElement.h"
#include "screens/UIEventRelay.h"

void ConfirmationController::Reflect(TypeBuilder<ConfirmationController>& t) {
    t.Field("_uiRelay", &ConfirmationController::_uiRelay)
        .Method("ExitApplication", &ConfirmationController::ExitApplication)
        .Method("CancelConfirmExit", &ConfirmationController::CancelConfirmExit)
        .Method("ShowTest", &ConfirmationController::ShowTest)
        .Method("HideTest", &ConfirmationController::HideTest)
        .Method("ButtonCallBackTest", &ConfirmationController::ButtonCallBackTest);
}

void ConfirmationController::Show(const std::string&, std::vector<ConfirmationButton> confirmationButtons) {
    LayoutController::Show();
    // The task takes the records by value, so they outlive this call while it waits for the
    // layout.
    StartTask(DelayedShow(std::move(confirmationButtons)));
}

Task ConfirmationController::DelayedShow(std::vector<ConfirmationButton> confirmationButtons) {
    // A later showing that is still waiting for the layout takes over from this one.
    const unsigned build = ++_builds;
    while (!IsReady())
        co_await NextFrame{};
    // Two showings before the layout is ready get numbers 1 and 2; the first then finds _builds at
    // 2 and leaves.
    if (build != _builds) co_return;
    UIElement* templ = FindElement("confirmButtonTemplate");
    UIElement* container = FindElement("buttonContainer");
    if (!templ || !container) co_return;
    // The template has to survive the clearing, because every showing clones it again.
    container->RemoveChildren([](UIElement& child) { return child.Id() != "confirmButtonTemplate"; });
    for (std::size_t i = 0; i < confirmationButtons.size(); ++i) {
        const ConfirmationButton& record = confirmationButtons[i];
        UIElement* clone = templ->Clone();
        if (!clone) co_return;
        const std::string name = "confirmationButton" + std::to_string(i);
        clone->GetSceneObject().SetName(name);
        container->AddChild(*clone);
        // A record without a callback still gets its button, but nothing is subscribed, since
        // calling an empty std::function throws.
        if (UIButton* button = clone->GetComponent<UIButton>(); button && record.Callback())
            button->onClick.Subscribe(record.Callback());
        // The template is hidden, so its clone must be made active. The clone also needs an id of
        // its own, or the next showing would take it for the template and leave it in the row.
        clone->SetAttribute("active", "true");
        clone->SetAttribute("id", name);
        clone->ApplyAttributes();
        if (UIElement* text = clone->FindByInternalId("buttonText")) {
            const std::string& localised =
                HasLocalisation() ? Localize(record.ButtonText()) : record.ButtonText();
            // An empty translation gives way to the record's own text.
            text->SetAttribute("text", localised.empty() ? record.ButtonText() : localised);
            text->ApplyAttributes();
        }
    }
}

void ConfirmationController::ExitApplication() {
    if (GameManager* gm = GameManager::Instance()) gm->ExitApplication();
}

void ConfirmationController::CancelConfirmExit() {
    if (UIEventRelay* relay = _uiRelay.Get()) relay->RelayAction(UIEventActionEnums::TOGGLE_MENU);
}

void ConfirmationController::ShowTest() {
    Show("Testing", {ConfirmationButton("play", [this] { ButtonCallBackTest(); }),
                     ConfirmationButton("button2", [this] { ButtonCallBackTest(); })});
}

void ConfirmationController::HideTest() {
    Hide();
}

void ConfirmationController::ButtonCallBackTest() {
    Log::Info("Button Clicked Confirmed");
}
