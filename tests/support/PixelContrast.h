#pragma once
// Contrast measured on drawn pixels as the accessibility guidelines define it: the relative
// luminance of an sRGB colour and the ratio of two luminances (1 to 21; 3 is the least for controls
// and large text), and the darkest and lightest pixels over an element as last drawn.
#include "platform/render/Image.h"

class UIElement;

double RelativeLuminance(Rgba8 pixel);
double ContrastRatio(double luminance, double otherLuminance);

struct LuminanceRange {
    double darkest = 1, lightest = 0; // darkest above lightest: no pixels

    // The strongest contrast between a pixel of the range and `background` (1 with no pixels).
    double StrongestAgainst(double background) const;
    // Between the lightest and the darkest pixel (1 with no pixels).
    double Spread() const;
};

// The pixels of `image` inside the element's rectangle as last drawn.
LuminanceRange LuminanceOver(const Image& image, const UIElement& element);
