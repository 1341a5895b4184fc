#include "platform/ui/CanvasScaler.h"

#include "platform/Application.h"
#include "platform/TypeRegistry.h"

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ScaleFactor() const {
    if (uiScaleMode != ScaleMode::SCALE_WITH_SCREEN_SIZE || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return scaleFactor;
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return (1 - m) * float(Screen::Width()) / referenceResolution.x +
           m * float(Screen::Height()) / referenceResolution.y;
}
