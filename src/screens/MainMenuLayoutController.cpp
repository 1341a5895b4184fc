/*
 * Turns the menu's button handlers into requests on the relay and leaves the response to whatever
 * handles them there. The handlers are registered by name in `Reflect`, and four of them pass
 * through `Relay`. Going back from the load panel is the exception: it switches this layout's own
 * elements, found when the layout is rebuilt, without asking the relay.
 */
#include "screens/MainMenuLayoutController.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIProgressBar.h"
#include "screens/UIEventRelay.h"

void MainMenuLayoutController::Reflect(TypeBuilder<MainMenuLayoutController>& t) {
    t.Field("_settings", &MainMenuLayoutController::_settings)
        .Field("_inGame", &MainMenuLayoutController::_inGame)
        .Field("_mainMenu", &MainMenuLayoutController::_mainMenu)
        .Field("_overlayLayout", &MainMenuLayoutController::_overlayLayout)
        .Field("_uiRelay", &MainMenuLayoutController::_uiRelay)
        .Method("Initialize", &MainMenuLayoutController::Initialize)
        .Method("ToggleMenu", &MainMenuLayoutController::ToggleMenu)
        .Method("ConfirmExit", &MainMenuLayoutController::ConfirmExit)
        .Method("ShowSettingsPanel", &MainMenuLayoutController::ShowSettingsPanel)
        .Method("ShowLoadGamePanel", &MainMenuLayoutController::ShowLoadGamePanel)
        .Method("HideLoadGamePanelShowMainMenu", &MainMenuLayoutController::HideLoadGamePanelShowMainMenu);
}

void MainMenuLayoutController::LayoutRebuilt(const LayoutParseResult&) {
    // These are looked up again on each rebuild, while `_mainMenu` below keeps a reference it
    // already has.
    _confirmation.Reset(FindElement("confirmation"));
    _loadGamePanel.Reset(FindElement("loadGamePanel"));
    _levelBar.Reset(FindComponent<UIProgressBar>("playerLevelBar"));
    // The layout's elements are built after the scene is loaded, so a scene cannot point at the
    // button panel; it is the element "mainMenu" unless set otherwise.
    if (!_mainMenu) _mainMenu.Reset(FindElement("mainMenu"));
}

void MainMenuLayoutController::Initialize() {}

void MainMenuLayoutController::ToggleMenu() {
    Relay(UIEventActionEnums::TOGGLE_MENU);
}

void MainMenuLayoutController::ConfirmExit() {
    Relay(UIEventActionEnums::CLOSEGAME);
}

void MainMenuLayoutController::ShowSettingsPanel() {
    Relay(UIEventActionEnums::SETTINGS);
}

void MainMenuLayoutController::ShowLoadGamePanel() {
    Relay(UIEventActionEnums::SAVESLOT);
}

// Each panel is checked by itself, so a layout without one of them still gets the other switched.
void MainMenuLayoutController::HideLoadGamePanelShowMainMenu() {
    if (UIElement* panel = _loadGamePanel.Get()) panel->Hide();
    if (UIElement* menu = _mainMenu.Get()) menu->Show();
}

// Without a relay the request is dropped silently and the menu stays as it is.
void MainMenuLayoutController::Relay(UIEventActionEnums request) {
    if (UIEventRelay* relay = _uiRelay.Get()) relay->RelayAction(request);
}
