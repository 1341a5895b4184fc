#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIElement.h"
#include "support/PixelContrast.h"
#include "support/UiTestDriver.h"

// The settings screen drawn at 540 x 960: each control, or the part of it that shows where it is
// (a slider's track and handle, an unchecked box, a button), against the white card around it.
// A control stands out when some pixel of it reaches 3:1 against the card.
namespace {
class SettingsContrastTest : public GameSceneTest {
protected:
    ModuleOptions Modules() const override { return {true, 540, 960}; }
};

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
    const double background = RelativeLuminance(image->PixelAt(int(blank.x), int(blank.y)));
    EXPECT_GT(background, 0.9) << "the card is white";
    const char* parts[] = {"settingsPanel/volume/slider/background",
                           "settingsPanel/volume/slider/handle",
                           "settingsPanel/balloonCount/slider/background",
                           "settingsPanel/balloonCount/slider/handle",
                           "settingsPanel/cloudCount/slider/background",
                           "settingsPanel/cloudCount/slider/handle",
                           "settingsPanel/realtime/toggleNo/box",
                           "settingsPanel/realtime/toggleYes/box",
                           "settingsApply",
                           "settingsReset",
                           "settingsCancel"};
    for (const char* name : parts) {
        UIElement* e = UITargets::Find(name, problem);
        ASSERT_TRUE(e) << problem;
        EXPECT_GE(LuminanceOver(*image, *e).StrongestAgainst(background), 3.0) << name;
    }
}
} // namespace
