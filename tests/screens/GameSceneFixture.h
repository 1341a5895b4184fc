#pragma once
// The game scene, played headless up to the start of play (splash skipped), with helpers that press,
// hold and drag its elements through the injected input, by id, an internal-id path or @Operation,
// as the sim's scripts name them. Elements are located by UITargets, as the sim finds them.
#include <string>

#include "core/GameManager.h"
#include "platform/behaviour/GraphOwner.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UITargets.h"
#include "screens/ConfirmationController.h"
#include "screens/InGameLayoutController.h"
#include "screens/MainMenuLayoutController.h"
#include "screens/SaveSlotLayoutController.h"
#include "screens/SettingsLayoutController.h"
#include "screens/UIEventRelay.h"
#include "support/SimulationFixture.h"

class GameSceneTest : public SimulationTest {
protected:
    static constexpr int Finger = 7;

    // Loads the game scene and runs until the level manager has started the screens.
    void StartGame() {
        ASSERT_TRUE(LoadScene("game"));
        RunFrames(6);
        GameManager* gm = GameManager::Instance();
        ASSERT_TRUE(gm && gm->Status() == InitializationStatus::READY);
        hud = GetEngine().FindFirstObjectOfType<InGameLayoutController>();
        menu = GetEngine().FindFirstObjectOfType<MainMenuLayoutController>();
        slots = GetEngine().FindFirstObjectOfType<SaveSlotLayoutController>();
        settings = GetEngine().FindFirstObjectOfType<SettingsLayoutController>();
        confirmation = GetEngine().FindFirstObjectOfType<ConfirmationController>(true);
        relay = GetEngine().FindFirstObjectOfType<UIEventRelay>();
        ASSERT_TRUE(hud && menu && slots && settings && confirmation && relay);
        flow = relay->GetComponent<GraphOwner>(); // the screens' own, beside the relay
        ASSERT_TRUE(flow);
    }
    Vec2 Centre(const std::string& name) {
        Vec2 screen;
        std::string problem;
        EXPECT_TRUE(UITargets::Centre(name, screen, problem)) << problem;
        return screen;
    }
    bool Shown(const std::string& name) {
        std::string problem;
        return UITargets::Find(name, problem) != nullptr;
    }
    void Down(const std::string& name) { HoldTouch(Finger, Centre(name)); }
    void Up() { ReleaseTouch(Finger); }
    // A press and release over the element, then `settle` seconds of real time for its effects.
    void Press(const std::string& name, float settle = 0.5f) {
        Down(name);
        RunFrame();
        Up();
        RunFrame();
        RunSeconds(settle);
    }
    void Hold(const std::string& name, float seconds) {
        Down(name);
        RunGameSeconds(seconds);
        Up();
        RunFrame();
    }
    void Drag(const std::string& slider, float value) {
        Vec2 handle, target;
        std::string problem;
        ASSERT_TRUE(UITargets::SliderPoints(slider, value, handle, target, problem)) << problem;
        HoldTouch(Finger, handle);
        RunFrame();
        HoldTouch(Finger, target);
        RunFrame();
        Up();
        RunFrame();
    }
    // Holds the menu button until the main menu is up.
    void OpenMenu() {
        Hold("openMenuButton", hud->menuHoldTime + 0.1f);
        RunGameSeconds(0.31f); // the pause slows game time to 0.01 over 0.3 s of it
    }

    InGameLayoutController* hud = nullptr;
    MainMenuLayoutController* menu = nullptr;
    SaveSlotLayoutController* slots = nullptr;
    SettingsLayoutController* settings = nullptr;
    ConfirmationController* confirmation = nullptr;
    UIEventRelay* relay = nullptr;
    GraphOwner* flow = nullptr;
};

// The game scene drawn in a window of the test parameter's width and height.
template <class Case>
class SizedGameSceneTest : public GameSceneTest, public ::testing::WithParamInterface<Case> {
protected:
    ModuleOptions Modules() const override { return {true, this->GetParam().width, this->GetParam().height}; }
    HeadlessConfig Config() const override {
        HeadlessConfig config = GameSceneTest::Config();
        config.width = this->GetParam().width;
        config.height = this->GetParam().height;
        return config;
    }
};
