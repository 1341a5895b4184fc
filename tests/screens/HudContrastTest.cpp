#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "GameSceneFixture.h"
#include "data/SettingModel.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIElement.h"
#include "support/PixelContrast.h"
#include "support/UiTestDriver.h"

// The HUD's menu button drawn over the sky by day and by night at several window sizes: all round
// its edge, some pixel of the button stands out from the sky beside it by 3:1, so its outline shows.
namespace {
struct SkyCase {
    int width, height;
    int hour;
};

std::string Name(const ::testing::TestParamInfo<SkyCase>& info) {
    const SkyCase& c = info.param;
    return std::to_string(c.width) + "x" + std::to_string(c.height) +
           (c.hour >= 6 && c.hour < 18 ? "Day" : "Night");
}

class HudContrastTest : public SizedGameSceneTest<SkyCase> {};

TEST_P(HudContrastTest, TheMenuButtonsEdgeStandsOutFromTheSkyByThreeToOne) {
    // No clouds: the button is measured against the sky itself.
    SettingModel settings;
    settings.SetMaxCloudAmount(0);
    ASSERT_TRUE(
        SettingModel::SaveToFile((std::filesystem::path(DataDir()) / "settings.dat").string(), settings));
    SetClock(DateTime::FromCivil(2026, 6, 21, GetParam().hour, 0, 0));
    StartGame();
    RunFrames(10);
    auto image = RenderSystem::Current()->Capture();
    ASSERT_TRUE(image);
    UIElement* button = hud->FindElement("openMenuButton");
    ASSERT_TRUE(button);
    const Vec2 centre = UiTestDriver::ScreenPoint(*button);
    const float radius = std::fabs(UiTestDriver::ScreenPoint(*button, {1, 0.5f}).x - centre.x);
    ASSERT_GT(radius, 10);
    auto luminanceAt = [&](Vec2 p) { return RelativeLuminance(image->PixelAt(int(p.x), int(p.y))); };
    // The sky at the button's height, left of it beyond the hold ring's reach.
    const double sky = luminanceAt(centre - Vec2{radius * 1.8f, 0});
    for (int step = 0; step < 24; ++step) {
        const float angle = float(step) * 15 * Mathf::Deg2Rad;
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        double strongest = 1;
        for (float r = 0.4f; r < 1; r += 0.02f) // outside the icon, out to the box's edge
            strongest =
                std::max(strongest, ContrastRatio(luminanceAt(centre + direction * (radius * r)), sky));
        EXPECT_GE(strongest, 3.0) << "towards " << step * 15 << " degrees, sky luminance " << sky;
    }
}

INSTANTIATE_TEST_SUITE_P(Skies, HudContrastTest,
                         ::testing::Values(SkyCase{540, 960, 12}, SkyCase{540, 960, 23},
                                           SkyCase{960, 540, 12}, SkyCase{960, 540, 23},
                                           SkyCase{300, 420, 12}, SkyCase{300, 420, 2}),
                         Name);
} // namespace
