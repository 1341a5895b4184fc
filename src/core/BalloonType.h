#pragma once
// The kind of balloon that produced a balloon event.
#include <cstdint>

enum class BalloonType : std::int32_t { DEFAULT = 0, BOOM = 1, RAINBOW = 2, RAINBOW_BOOM = 3 };
