/*
 * Captures the splash at 1.5 and at 3.5 seconds of game time and counts the pixels that differ.
 */
#include <gtest/gtest.h>

#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "support/SimulationFixture.h"

namespace {
class SplashSceneTest : public SimulationTest {
protected:
    ModuleOptions Modules() const override { return {true, 540, 960}; }
};

// The balloons and clouds of the splash drift: the picture changes while it shows.
TEST_F(SplashSceneTest, TheSplashMovesBetweenOneAndAHalfAndThreeAndAHalfSeconds) {
    ASSERT_TRUE(LoadScene("splash"));
    RunGameSeconds(1.5f);
    const auto early = RenderSystem::Current()->Capture();
    RunGameSeconds(2);
    const auto late = RenderSystem::Current()->Capture();
    // Both captures can fail, and the loop reads from both.
    ASSERT_TRUE(early && late);
    int changed = 0;
    for (std::size_t i = 0; i < early->pixels.size(); ++i)
        changed += early->pixels[i] == late->pixels[i] ? 0 : 1;
    // A picture of 540 by 960 has 518400 pixels, so this asks for about 0.4 percent of them.
    EXPECT_GT(changed, 2000) << "pixels that changed";
}
} // namespace
