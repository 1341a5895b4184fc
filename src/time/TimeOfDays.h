#pragma once
// Day or night on the day/night clock.
#include <cstdint>

enum class TimeOfDays : std::int32_t { DAY = 0, NIGHT = 1 };
