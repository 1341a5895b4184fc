#pragma once
// The kind of platform the game runs on; the input controller reads the mouse on WIN, touches on ANDROID.
#include <cstdint>

enum class SystemPlatform : std::int32_t { UNKNOWN = 0, WIN = 1, ANDROID = 2 };
