#pragma once
// The main menu: its buttons turn into navigation requests through the relay (close the menu, the
// settings, the save slots, quit); HideLoadGamePanelShowMainMenu swaps its own two panels back.
#include "platform/base/Object.h"
#include "platform/ui/LayoutController.h"
#include "screens/UIEventActionEnums.h"

class UIElement;
class UIEventRelay;
class UIProgressBar;
template <class T>
class TypeBuilder;

class MainMenuLayoutController : public LayoutController {
public:
    bool multiComboRunning = false;

    void LayoutRebuilt(const LayoutParseResult& parseResult) override;
    // The main menu's hook for start-up work, called once after the HUD's.
    void Initialize();

    void ToggleMenu();
    void ConfirmExit();
    void ShowSettingsPanel();
    void ShowLoadGamePanel();
    void HideLoadGamePanelShowMainMenu();

    static void Reflect(TypeBuilder<MainMenuLayoutController>& t);

private:
    void Relay(UIEventActionEnums request);

    Ref<LayoutController> _settings;
    Ref<LayoutController> _inGame;
    Ref<UIElement> _confirmation;
    Ref<UIElement> _loadGamePanel;
    Ref<UIElement> _mainMenu;
    Ref<UIElement> _overlayLayout;
    Ref<UIProgressBar> _levelBar;
    Ref<UIEventRelay> _uiRelay;
};
