#pragma once
// Whether the day/night clock's tick task keeps running.
#include <cstdint>

enum class TimeState : std::int32_t { DISABLED = 0, RUNNING = 1 };
