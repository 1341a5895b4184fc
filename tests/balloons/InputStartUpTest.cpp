/*
 * Tests the wait between the scene's start and the game core's READY. The scene is built by hand
 * because the balloon fixture already runs until READY in its set-up. Initialize is started only
 * halfway through the test, so the same click can be tried before and after it.
 */
#include "core/GameManager.h"
#include "core/GetSystemInfo.h"
#include "platform/loading/Resources.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "support/GameCoreFixture.h"

namespace {
// The input controller waits for the game core: no hit is read before READY, and reading starts
// within one 0.04 s poll after it.
class InputStartUpTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        gm = CreateSceneObject("GameManager")->AddComponent<GameManager>();
        gm->SetAppSettings(Resources::Load<AppSettingsModel>("AppSettings"));
        auto roots = AddObjects(R"(<scene>
            <object name="SystemInfo"><component type="GetSystemInfo"/></object>
            <object name="Main Camera" tag="MainCamera"><transform position="0 0 -10"/>
              <component type="Camera"/></object>
            <object name="Input"><component type="InputController" touchLayerMask="Balloon"/></object>
            <object name="Balloon" layer="Balloon">
              <component type="BalloonColliderHitEvent"/>
              <component type="BalloonPopAction" _balloonColliderHitEvent=".:BalloonColliderHitEvent"/>
              <component type="CircleCollider2D"/>
            </object></scene>)");
        // The roots come in the order of the text, so the balloon is the fourth.
        ASSERT_EQ(roots.size(), 4u) << LastLoadError();
        balloon = roots[3];
        RunFrame();
    }
    void Click() {
        PressMouse(Camera::Main()->WorldToScreenPoint({0, 0, 0}).XY());
        // Press and release get a frame each, so the second click of the test is a new press.
        RunFrame();
        ReleaseMouse();
        RunFrame();
    }
    // A Ref turns false once its object is destroyed, which is how the test sees the pop; a plain
    // pointer would dangle.
    Ref<SceneObject> balloon;
};

TEST_F(InputStartUpTest, NoHitIsReadBeforeTheGameCoreIsReady) {
    // Half a second is some twelve polls of 0.04 s, ample time for reading to start too early.
    RunSeconds(0.5f);
    Click();
    EXPECT_TRUE(balloon);

    gm->StartTask(gm->Initialize());
    ASSERT_TRUE(RunUntilReady());
    RunGameSeconds(0.04f);
    Click();
    RunFrame();
    EXPECT_FALSE(balloon) << "a balloon without a pool is destroyed when it pops";
}
} // namespace
