#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/SplashScreenController.h"
#include "platform/base/Application.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIText.h"
#include "support/SimulationFixture.h"
#include "support/UiTestDriver.h"

namespace {
class SplashScreenControllerTest : public SimulationTest {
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

TEST_F(SplashScreenControllerTest, ShowsTheVersionCodeAndTheTitle) {
    ASSERT_TRUE(LoadScene("splash"));
    RunFrame();
    auto* controller = GetEngine().FindFirstObjectOfType<SplashScreenController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->versionCode, BALLOON_SKY_VERSION_CODE);
    UIElement* version = controller->FindElement("versionField");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->Text()->GetText(), "Version: " + std::to_string(BALLOON_SKY_VERSION_CODE));
    EXPECT_EQ(controller->FindElement("title")->Text()->GetText(), "Balloon Sky");
    EXPECT_EQ(controller->FindElement("hint")->Text()->GetText(), "Click or press a key");
}

// The lightest and darkest pixels over each label: its letters against the outline around them.
TEST_F(SplashScreenControllerTest, TextContrastsWithWhatIsAroundItByAtLeastThreeToOne) {
    ASSERT_TRUE(LoadScene("splash"));
    RunFrames(40);
    auto* controller = GetEngine().FindFirstObjectOfType<SplashScreenController>();
    auto image = RenderSystem::Current()->Capture();
    ASSERT_TRUE(image);
    for (const char* id : {"title", "versionField", "hint"}) {
        UIElement* e = controller->FindElement(id);
        Vec2 low = UiTestDriver::ScreenPoint(*e, {0, 0}), high = UiTestDriver::ScreenPoint(*e, {1, 1});
        double lightest = 0, darkest = 1;
        for (int y = std::max(0, int(low.y)); y < std::min(image->height, int(high.y)); ++y)
            for (int x = std::max(0, int(low.x)); x < std::min(image->width, int(high.x)); ++x) {
                double l = Luminance(image->PixelAt(x, y));
                lightest = std::max(lightest, l);
                darkest = std::min(darkest, l);
            }
        EXPECT_GE((lightest + 0.05) / (darkest + 0.05), 3.0) << id;
    }
}
} // namespace

TEST_F(SplashScreenControllerTest, TheHintFitsTheDevice) {
    struct Case {
        bool touchScreen;
        const char* hint;
    };
    for (const Case& c : {Case{false, "Click or press a key"}, Case{true, "Tap to start"}}) {
        Application::SetHasTouchScreen(c.touchScreen);
        ASSERT_TRUE(LoadScene("splash"));
        RunFrame();
        auto* controller = GetEngine().FindFirstObjectOfType<SplashScreenController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->FindElement("hint")->Text()->GetText(), c.hint);
    }
    Application::SetHasTouchScreen(false);
}
