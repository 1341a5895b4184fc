/*
 * Fills a TypeRegistry with the screens' types in one pass: first two enumerations as name and
 * value pairs, then the components, each under a string equal to its C++ name. The function keeps
 * nothing itself; what it adds lives in the registry passed in by reference.
 */
#include "screens/ScreenTypes.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/ui/LayoutController.h"
#include "screens/ButtonActionsEnums.h"
#include "screens/ConfirmationController.h"
#include "screens/InGameLayoutController.h"
#include "screens/LevelUpCelebration.h"
#include "screens/MainMenuLayoutController.h"
#include "screens/OnHoldButton.h"
#include "screens/ProgressBarLerp.h"
#include "screens/SaveSlotLayoutController.h"
#include "screens/SettingsLayoutController.h"
#include "screens/UIEventActionEnums.h"
#include "screens/UIEventRelay.h"

void RegisterScreenTypes(TypeRegistry& types) {
    // The table is written by hand, so an enumerator added to UIEventActionEnums has no name here
    // until it gets its own pair. The eight pairs cover values 0 to 7.
    types.Enum<UIEventActionEnums>("UIEventActionEnums",
                                   {{"TOGGLE_MENU", UIEventActionEnums::TOGGLE_MENU},
                                    {"CONTINUE", UIEventActionEnums::CONTINUE},
                                    {"LOADGAME", UIEventActionEnums::LOADGAME},
                                    {"SETTINGS", UIEventActionEnums::SETTINGS},
                                    {"CLOSEGAME", UIEventActionEnums::CLOSEGAME},
                                    {"BACK", UIEventActionEnums::BACK},
                                    {"SAVESLOT", UIEventActionEnums::SAVESLOT},
                                    {"CONFIRMATION", UIEventActionEnums::CONFIRMATION}});
    // Some names occur in both enumerations, such as CONTINUE and SETTINGS, so a name identifies a
    // value only together with its enumeration.
    types.Enum<ButtonActionsEnums>("ButtonActionsEnums", {{"OPENMENU", ButtonActionsEnums::OPENMENU},
                                                          {"CONTINUE", ButtonActionsEnums::CONTINUE},
                                                          {"LOADGAME", ButtonActionsEnums::LOADGAME},
                                                          {"SETTINGS", ButtonActionsEnums::SETTINGS},
                                                          {"CLOSEGAME", ButtonActionsEnums::CLOSEGAME}});
    // The relay's event is registered along with the component, giving UIEvent a name by which it
    // can be found.
    types.Component<UIEventRelay>("UIEventRelay").Event("UIEvent", &UIEventRelay::UIEvent);
    types.Component<OnHoldButton>("OnHoldButton");
    types.Component<ProgressBarLerp>("ProgressBarLerp");
    // The controllers from here on also name LayoutController, the base that
    // SettingsLayoutController derives from and overrides.
    types.Component<InGameLayoutController, LayoutController>("InGameLayoutController");
    types.Component<LevelUpCelebration, LayoutController>("LevelUpCelebration");
    types.Component<MainMenuLayoutController, LayoutController>("MainMenuLayoutController");
    types.Component<SaveSlotLayoutController, LayoutController>("SaveSlotLayoutController");
    types.Component<SettingsLayoutController, LayoutController>("SettingsLayoutController");
    types.Component<ConfirmationController, LayoutController>("ConfirmationController");
}
