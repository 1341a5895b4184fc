/*
 * Divides a screen-pixel vector by a scale factor derived from the screen size and the canvas's
 * reference resolution, or returns it unchanged when the canvas does not scale with the screen.
 */
#include "playfield/utilities/CanvasScalerExtension.h"

#include <algorithm>

#include "platform/base/Application.h"
#include "platform/base/Math.h"
#include "platform/ui/CanvasScaler.h"

Vec3 CanvasScalerExtension::UnscaleVector(const CanvasScaler& canvasScaler, Vec3 vec) {
    if (!canvasScaler.IsEnabled() || canvasScaler.uiScaleMode != ScaleMode::SCALE_WITH_SCREEN_SIZE)
        return vec;
    const Vec2 reference = canvasScaler.referenceResolution;
    if (reference.x <= 0 || reference.y <= 0) return vec / canvasScaler.ScaleFactor();
    // Unlike the canvas itself, which blends the two ratios in log space, this blends them linearly.
    const float m = Mathf::Clamp01(canvasScaler.matchWidthOrHeight);
    // A 1920 by 1080 screen with an 800 by 600 reference gives ratios 2.4 and 1.8, so a match of
    // 0.5 divides by 2.1.
    const float widthRatio = float(std::max(Screen::Width(), 1)) / reference.x;
    const float heightRatio = float(std::max(Screen::Height(), 1)) / reference.y;
    return vec / ((1 - m) * widthRatio + m * heightRatio);
}
