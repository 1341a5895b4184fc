#pragma once
// How a tween moves from its start value to its end value over its duration.
enum class TweenEase {
    LINEAR,
    EASE_OUT_ELASTIC, // overshoots the end value and settles on it
};
