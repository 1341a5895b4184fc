/*
 * Turns pixels into luminances and luminances into contrast ratios, keeping just the extremes of
 * an area.
 */
#include "support/PixelContrast.h"

#include <algorithm>
#include <cmath>

#include "support/UiTestDriver.h"

double RelativeLuminance(Rgba8 pixel) {
    auto linear = [](std::uint8_t c) {
        double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel.r) + 0.7152 * linear(pixel.g) + 0.0722 * linear(pixel.b);
}

double ContrastRatio(double luminance, double otherLuminance) {
    // The order of the arguments does not matter. White on black gives (1 + 0.05) / (0 + 0.05) =
    // 21.
    return (std::max(luminance, otherLuminance) + 0.05) / (std::min(luminance, otherLuminance) + 0.05);
}

double LuminanceRange::StrongestAgainst(double background) const {
    if (darkest > lightest) return 1;
    // Contrast grows with distance from the background on either side, so one of the two extremes
    // must be the strongest.
    return std::max(ContrastRatio(darkest, background), ContrastRatio(lightest, background));
}

double LuminanceRange::Spread() const {
    return darkest > lightest ? 1 : ContrastRatio(darkest, lightest);
}

LuminanceRange LuminanceOver(const Image& image, const UIElement& element) {
    const Vec2 a = UiTestDriver::ScreenPoint(element, {0, 0}), b = UiTestDriver::ScreenPoint(element, {1, 1});
    // Clipped to the image, with right and top exclusive: corners at 10.6 and 20.4 cover pixels 10
    // to 19. An element wholly outside leaves the range empty.
    const int left = std::max(0, int(std::min(a.x, b.x))),
              right = std::min(image.width, int(std::max(a.x, b.x)));
    const int bottom = std::max(0, int(std::min(a.y, b.y))),
              top = std::min(image.height, int(std::max(a.y, b.y)));
    LuminanceRange range;
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x) {
            const double l = RelativeLuminance(image.PixelAt(x, y));
            range.darkest = std::min(range.darkest, l);
            range.lightest = std::max(range.lightest, l);
        }
    return range;
}
