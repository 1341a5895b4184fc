#pragma once
// A navigation request between screens, sent through the UIEventRelay to the screen-flow graph.
#include <cstdint>

enum class UIEventActionEnums : std::int32_t {
    TOGGLE_MENU = 0,
    CONTINUE = 1,
    LOADGAME = 2,
    SETTINGS = 3,
    CLOSEGAME = 4,
    BACK = 5,
    SAVESLOT = 6,
    CONFIRMATION = 7,
};
