/*
 * Divides a vector by the canvas's scale factor, so at factor 2 (100, 50, 0) becomes (50, 25, 0).
 * A disabled scaler or another scale mode returns it unchanged.
 */
#include "playfield/utilities/CanvasScalerExtension.h"

#include "platform/ui/CanvasScaler.h"

Vec3 CanvasScalerExtension::UnscaleVector(const CanvasScaler& canvasScaler, Vec3 vec) {
    if (!canvasScaler.IsEnabled() || canvasScaler.uiScaleMode != ScaleMode::SCALE_WITH_SCREEN_SIZE)
        return vec;
    return vec / canvasScaler.ScaleFactor();
}
