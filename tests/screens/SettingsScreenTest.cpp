/*
 * Plays the settings panel in the running game scene through presses, drags and key events, then
 * checks three places: the panel's controls, the settings file in the data directory, and the live
 * game. SetUp writes known settings before the game starts, so that a stored value can be told
 * from a default or from one a test drags in. Opening the panel sweeps the controls to the stored
 * values, so tests that need them settled run 1.2 seconds first. Apply, cancel and reset differ in
 * which of the three places they change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "GameSceneFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIToggle.h"
#include "playfield/spawning/SpawnerSystemBalloon.h"
#include "time/TimeCycle.h"

namespace {
class SettingsScreenTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The file has to be in place before StartGame, so that the game starts with these values.
        // Volume and balloon amount differ from the defaults the reset test expects: 0.5 against
        // 0.8, and 20 against 30.
        SettingModel stored;
        stored.SetVolume(0.5f);
        stored.SetMaxBalloonAmount(20);
        stored.SetMaxCloudAmount(6);
        stored.SetRealtimeDayNightCycle(true);
        ASSERT_TRUE(SettingModel::SaveToFile(File(), stored));
        StartGame();
        gm = GameManager::Instance();
        balloons = GetEngine().FindFirstObjectOfType<SpawnerSystemBalloon>();
        OpenMenu();
    }
    void TearDown() override {
        // The listener's volume is static and outlives the fixture, so the stored 0.5 would carry
        // over into later tests.
        AudioListener::SetVolume(1);
        GameSceneTest::TearDown();
    }
    std::string File() const { return (std::filesystem::path(DataDir()) / "settings.dat").string(); }
    std::shared_ptr<SettingModel> Stored() const { return SettingModel::LoadFromFile(File()); }
    // Takes a path below the panel: "volume/slider" becomes "settingsPanel/volume/slider". The
    // problem text is dropped, so Label and Slider test the pointer instead.
    UIElement* Part(const char* path) {
        std::string problem;
        return UITargets::Find(std::string("settingsPanel/") + path, problem);
    }
    std::string Label(const char* group) {
        UIElement* text = Part((std::string(group) + "/text").c_str());
        return text ? text->GetComponent<UIText>()->GetText() : "";
    }
    UISlider* Slider(const char* group) {
        UIElement* e = Part((std::string(group) + "/slider").c_str());
        return e ? e->GetComponent<UISlider>() : nullptr;
    }
    void Open() {
        Press("@ShowSettingsPanel", 0.05f);
        ASSERT_EQ(flow->CurrentState(), "Settings");
    }
    GameManager* gm = nullptr;
    SpawnerSystemBalloon* balloons = nullptr;
};
} // namespace

TEST_F(SettingsScreenTest, OpeningSweepsTheSlidersToTheStoredValuesWithinTheirRanges) {
    Open();
    std::set<std::string> labels;
    // The peak is kept over all frames because the overshoot past 0.5 is gone again once the sweep
    // settles.
    float most = 0;
    for (int frame = 0; frame < 90; ++frame) {
        RunFrame();
        if (UISlider* volume = Slider("volume")) {
            labels.insert(Label("volume"));
            most = std::max(most, volume->Value());
            EXPECT_LE(volume->Value(), volume->MaxValue());
        }
    }
    EXPECT_EQ(Label("volume"), "050");
    EXPECT_EQ(Label("balloonCount"), "20");
    EXPECT_EQ(Label("cloudCount"), "6");
    EXPECT_GT(labels.size(), 5u) << "the label follows the sweep";
    EXPECT_GT(most, 0.5f) << "the elastic ease overshoots";
    EXPECT_TRUE(Part("realtime/toggleYes")->GetComponent<UIToggle>()->IsOn());
}

TEST_F(SettingsScreenTest, ApplyStoresAndAppliesWhatTheControlsShowAndGoesBack) {
    Open();
    RunSeconds(1.2f);
    // 44 is neither the stored 20 nor the default 30, so finding it in the file and in the spawner
    // shows that the drag came through.
    Drag("settingsPanel/balloonCount/slider", 44);
    Press("settingsPanel/realtime/toggleNo", 0.1f);
    Press("@ApplySettingsPanel", 0.4f);
    EXPECT_EQ(flow->CurrentState(), "MainMenu");
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->MaxBalloonAmount(), 44);
    EXPECT_FALSE(stored->RealtimeDayNightCycle()) << "toggleNo on stores false";
    EXPECT_EQ(balloons->maxNumberOfItems, 44);
    EXPECT_FALSE(GetEngine().FindFirstObjectOfType<TimeCycle>()->RealTime());
}

TEST_F(SettingsScreenTest, ApplyBeforeTheSweepEndsStoresTheValuesShownThen) {
    Open();
    // Three frames leave the sweep under way, so the slider shows something other than the stored
    // 0.5. Apply is called directly, because a press would let more frames pass and move the
    // value.
    RunFrames(3);
    UISlider* volume = Slider("volume");
    ASSERT_NE(volume, nullptr);
    settings->ApplySettingsPanel();
    EXPECT_FLOAT_EQ(Stored()->Volume(), volume->Value());
    EXPECT_NE(Stored()->Volume(), 0.5f);
}

TEST_F(SettingsScreenTest, CancelStoresNothingAndTheNextOpeningShowsTheStoredValues) {
    Open();
    RunSeconds(1.2f);
    Drag("settingsPanel/volume/slider", 0.9f);
    Press("@CancelSettingsPanel", 0.4f);
    EXPECT_EQ(flow->CurrentState(), "MainMenu");
    EXPECT_FLOAT_EQ(Stored()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
    Open();
    RunSeconds(1.2f);
    EXPECT_EQ(Label("volume"), "050");
}

TEST_F(SettingsScreenTest, EscapeLeavesLikeCancel) {
    Open();
    RunSeconds(1.2f);
    GetEngine();
    Runtime().Queue().KeyDown(KeyCode::ESCAPE, false);
    RunFrame();
    Runtime().Queue().KeyUp(KeyCode::ESCAPE);
    RunSeconds(0.4f);
    EXPECT_EQ(flow->CurrentState(), "MainMenu");
}

TEST_F(SettingsScreenTest, ResetThenCancelLeavesTheDefaultsInTheFileAndTheGameAsItWas) {
    Open();
    RunSeconds(1.2f);
    // Reset reaches the file without an apply, while the running game keeps the values it had.
    // Cancel then closes the panel and does not bring the old file back.
    Press("@ResetSettingsPanel", 1.3f);
    EXPECT_EQ(Label("balloonCount"), "30") << "the controls swept to the defaults";
    Press("@CancelSettingsPanel", 0.4f);
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_FLOAT_EQ(stored->Volume(), 0.8f);
    EXPECT_EQ(stored->MaxBalloonAmount(), 30);
    EXPECT_EQ(balloons->maxNumberOfItems, 20) << "the running game keeps its limit";
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
}
