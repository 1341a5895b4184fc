#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameSceneFixture.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIElement.h"
#include "support/UiTestDriver.h"

// The settings screen drawn at 540 x 960: each control, or the part of it that shows where it is
// (a slider's track and handle, an unchecked box, a button), against the white card around it.
// A control stands out when some pixel of it reaches 3:1 against the card.
namespace {
class SettingsContrastTest : public GameSceneTest {
protected:
    ModuleOptions Modules() const override { return {true, 540, 960}; }
};

double Luminance(Rgba8 p) {
    auto linear = [](std::uint8_t c) {
        double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The strongest contrast between a pixel inside `e` and `background`.
double StrongestContrast(const Image& image, const UIElement& e, double background) {
    Vec2 low = UiTestDriver::ScreenPoint(e, {0, 0}), high = UiTestDriver::ScreenPoint(e, {1, 1});
    double best = 1;
    for (int y = std::max(0, int(std::min(low.y, high.y))); y < std::min(image.height, int(std::max(low.y, high.y))); ++y)
        for (int x = std::max(0, int(std::min(low.x, high.x))); x < std::min(image.width, int(std::max(low.x, high.x)));
             ++x)
            best = std::max(best, Contrast(Luminance(image.PixelAt(x, y)), background));
    return best;
}

TEST_F(SettingsContrastTest, EveryControlStandsOutFromTheCardByThreeToOne) {
    StartGame();
    OpenMenu();
    Press("settingsButton", 1.5f);
    auto image = RenderSystem::Current()->Capture();
    ASSERT_TRUE(image);
    std::string problem;
    UIElement* card = UITargets::Find("settingsPanel", problem);
    ASSERT_TRUE(card);
    // The card's own colour, inside its top padding, left of the title.
    const Vec2 blank = UiTestDriver::ScreenPoint(*card, {0.05f, 0.97f});
    const double background = Luminance(image->PixelAt(int(blank.x), int(blank.y)));
    EXPECT_GT(background, 0.9) << "the card is white";
    const char* parts[] = {"settingsPanel/volume/slider/background",       "settingsPanel/volume/slider/handle",
                           "settingsPanel/balloonCount/slider/background", "settingsPanel/balloonCount/slider/handle",
                           "settingsPanel/cloudCount/slider/background",   "settingsPanel/cloudCount/slider/handle",
                           "settingsPanel/realtime/toggleNo/box",          "settingsPanel/realtime/toggleYes/box",
                           "settingsApply",                                "settingsReset",
                           "settingsCancel"};
    for (const char* name : parts) {
        UIElement* e = UITargets::Find(name, problem);
        ASSERT_TRUE(e) << problem;
        EXPECT_GE(StrongestContrast(*image, *e, background), 3.0) << name;
    }
}
} // namespace
