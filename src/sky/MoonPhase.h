#pragma once
// Which moon picture the night shows, from the moon's age on the clock's date. The _FLIP phases show
// the same pictures as their counterparts, mirrored left to right (the waning moon).
#include <cstdint>

enum class MoonPhase : std::int32_t {
    HALF = 0,
    ALMOST_FULL = 1,
    FULL = 2,
    ALMOST_FULL_FLIP = 3,
    HALF_FLIP = 4
};
