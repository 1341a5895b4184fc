#pragma once
// The state of a balloon action: waiting for a hit, handling one, or out of play.
#include <cstdint>

enum class ActionStatus : std::int32_t { IDLE = 0, RUNNING = 1, ENDED = 2 };
