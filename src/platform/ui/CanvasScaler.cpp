/*
 * Computes a canvas scale, either the fixed scaleFactor or a blend of the screen's width and
 * height ratios to a reference size.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Application.h"
#include "platform/loading/TypeRegistry.h"

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ScaleFactor() const {
    // A reference without positive sides falls back to the fixed factor, since ScaleWithScreen
    // divides by both.
    if (uiScaleMode != ScaleMode::SCALE_WITH_SCREEN_SIZE || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return scaleFactor;
    return ScaleWithScreen(referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::ScaleWithScreen(Vec2 reference, float match) {
    double m = Mathf::Clamp01(match);
    double w = std::max(Screen::Width(), 1), h = std::max(Screen::Height(), 1);
    // A 1600x600 screen on an 800x600 reference has ratios 2 and 1: match 0 gives 2, 0.5 gives
    // about 1.41 and 1 gives 1.
    return float(std::exp((1 - m) * std::log(w / reference.x) + m * std::log(h / reference.y)));
}
