#pragma once
// What happened to a balloon: POP (it is gone: burst, exploded, sent out a rainbow or finished
// leaking) or LEAK (it has started to leak).
#include <cstdint>

enum class BalloonEvent : std::int32_t { POP = 0, LEAK = 1 };
