#pragma once
// The toolkit's default looks, used where a layout sets no colour of its own.
#include "platform/base/Math.h"

namespace UITheme {
inline constexpr Color ControlFace{0.97f, 0.95f, 0.90f, 1};
inline constexpr Color ControlText{0.13f, 0.19f, 0.29f, 1};
inline constexpr Color Track{0.13f, 0.19f, 0.29f, 0.55f};
inline constexpr Color Fill{1.0f, 0.72f, 0.25f, 1};
inline constexpr Color Handle{1, 1, 1, 1};
inline constexpr Color Check{0.13f, 0.55f, 0.35f, 1};
inline constexpr Color Focus{1.0f, 0.82f, 0.16f, 1};
inline constexpr Color FocusEdge{0.08f, 0.1f, 0.18f, 1};
inline constexpr Color Popup{0.99f, 0.98f, 0.95f, 1};
inline constexpr Color PopupHighlight{1.0f, 0.86f, 0.55f, 1};
inline constexpr float ControlFontSize = 48;
inline constexpr float FocusWidth = 6;
} // namespace UITheme
