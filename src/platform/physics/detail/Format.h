#pragma once
// Short number texts for the physics warnings.
#include <cstdio>
#include <string>

#include "platform/base/Math.h"

namespace detail {

inline std::string Text(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

inline std::string Text(Vec2 v) {
    return "(" + Text(v.x) + ", " + Text(v.y) + ")";
}

} // namespace detail
