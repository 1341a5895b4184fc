#pragma once
// Scales a UI canvas with the screen: in SCALE_WITH_SCREEN_SIZE mode one canvas unit is
// exp((1 - match) ln(screenWidth / referenceWidth) + match ln(screenHeight / referenceHeight)) pixels,
// so a match of 0.5 keeps the canvas's area steady whichever way the window is stretched.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;

enum class ScaleMode { CONSTANT_PIXEL_SIZE = 0, SCALE_WITH_SCREEN_SIZE = 1, CONSTANT_PHYSICAL_SIZE = 2 };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::CONSTANT_PIXEL_SIZE;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0; // 0 follows the width, 1 the height
    float scaleFactor = 1;        // for CONSTANT_PIXEL_SIZE

    static void Reflect(TypeBuilder<CanvasScaler>& t);

    // Pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    // The SCALE_WITH_SCREEN_SIZE factor for a reference size and match.
    static float ScaleWithScreen(Vec2 reference, float match);
};
