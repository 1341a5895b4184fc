#include "screens/ScreenTypes.h"

#include "platform/TypeRegistry.h"
#include "screens/ButtonActionsEnums.h"
#include "screens/UIEventActionEnums.h"
#include "screens/UIEventRelay.h"

void RegisterScreenTypes(TypeRegistry& types) {
    types.Enum<UIEventActionEnums>("UIEventActionEnums",
                                   {{"TOGGLE_MENU", UIEventActionEnums::TOGGLE_MENU},
                                    {"CONTINUE", UIEventActionEnums::CONTINUE},
                                    {"LOADGAME", UIEventActionEnums::LOADGAME},
                                    {"SETTINGS", UIEventActionEnums::SETTINGS},
                                    {"CLOSEGAME", UIEventActionEnums::CLOSEGAME},
                                    {"BACK", UIEventActionEnums::BACK},
                                    {"SAVESLOT", UIEventActionEnums::SAVESLOT},
                                    {"CONFIRMATION", UIEventActionEnums::CONFIRMATION}});
    types.Enum<ButtonActionsEnums>("ButtonActionsEnums", {{"OPENMENU", ButtonActionsEnums::OPENMENU},
                                                          {"CONTINUE", ButtonActionsEnums::CONTINUE},
                                                          {"LOADGAME", ButtonActionsEnums::LOADGAME},
                                                          {"SETTINGS", ButtonActionsEnums::SETTINGS},
                                                          {"CLOSEGAME", ButtonActionsEnums::CLOSEGAME}});
    types.Component<UIEventRelay>("UIEventRelay").Event("UIEvent", &UIEventRelay::UIEvent);
}
