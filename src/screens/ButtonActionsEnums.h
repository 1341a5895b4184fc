#pragma once
// Button meanings offered to the screen-flow graph; no code of the game reads or produces them.
#include <cstdint>

enum class ButtonActionsEnums : std::int32_t {
    OPENMENU = 0,
    CONTINUE = 1,
    LOADGAME = 2,
    SETTINGS = 3,
    CLOSEGAME = 4,
};
