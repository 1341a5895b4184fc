#pragma once
// The state of the game core; it only moves forward.
#include <cstdint>

enum class InitializationStatus : std::int32_t {
    DISABLED = 0,     // not initialized
    INITIALIZING = 1, // Initialize is running
    READY = 2,        // settings and player data loaded, leveling controller made, current slot set
};

// The member's name, as logs and summaries print it.
constexpr const char* StatusName(InitializationStatus status) {
    switch (status) {
    case InitializationStatus::DISABLED:
        return "DISABLED";
    case InitializationStatus::INITIALIZING:
        return "INITIALIZING";
    case InitializationStatus::READY:
        return "READY";
    }
    return "UNKNOWN";
}
