/*
 * Loads the splash scene and checks its three labels: the version and title texts, a hint that
 * suits the input device, and enough contrast to read them. The labels are found by id through the
 * scene's controller, and the contrast is measured on a captured picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/SplashScreenController.h"
#include "platform/base/Application.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIText.h"
#include "support/PixelContrast.h"
#include "support/SimulationFixture.h"

namespace {
class SplashScreenControllerTest : public SimulationTest {
protected:
    ModuleOptions Modules() const override { return {true, 540, 960}; }
};

TEST_F(SplashScreenControllerTest, ShowsTheVersionCodeAndTheTitle) {
    ASSERT_TRUE(LoadScene("splash"));
    RunFrame();
    // The controller belongs to the loaded scene, so it is looked up after each load and not
    // carried over.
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
    // Each label is measured by itself, so a clear title cannot make up for a faint hint. The id
    // in the message tells which one failed.
    for (const char* id : {"title", "versionField", "hint"}) {
        EXPECT_GE(LuminanceOver(*image, *controller->FindElement(id)).Spread(), 3.0) << id;
    }
}
} // namespace

TEST_F(SplashScreenControllerTest, TheHintFitsTheDevice) {
    struct Case {
        bool touchScreen;
        const char* hint;
    };
    for (const Case& c : {Case{false, "Click or press a key"}, Case{true, "Tap to start"}}) {
        // Set before the scene is loaded, so that the new labels are filled in with the flag
        // already in place.
        Application::SetHasTouchScreen(c.touchScreen);
        ASSERT_TRUE(LoadScene("splash"));
        RunFrame();
        auto* controller = GetEngine().FindFirstObjectOfType<SplashScreenController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->FindElement("hint")->Text()->GetText(), c.hint);
    }
    // The flag belongs to the application and not to the scene, so it would carry over into later
    // tests.
    Application::SetHasTouchScreen(false);
}
