#pragma once
// The state of the game core; it only moves forward.
#include <cstdint>

enum class InitializationStatus : std::int32_t {
    DISABLED = 0,     // not initialized
    INITIALIZING = 1, // Initialize is running
    READY = 2,        // settings and player data loaded, leveling controller made, current slot set
};
