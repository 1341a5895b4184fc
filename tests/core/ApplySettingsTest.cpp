#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/scene/Engine.h"
#include "platform/audio/AudioListener.h"
#include "playfield/spawning/SpawnSystemCloud.h"
#include "playfield/spawning/SpawnerSystemBalloon.h"
#include "time/TimeCycle.h"
#include "support/SimulationFixture.h"

namespace {
class ApplySettingsTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        AudioListener::SetVolume(1);
        auto roots = AddObjects(R"(<scene>
            <object name="Managers" tag="Managers">
              <component type="SpawnerSystemBalloon" maxNumberOfItems="30"/>
              <component type="SpawnSystemCloud" maxNumberOfItems="7"/>
            </object>
            <object name="GameManager"><component type="GameManager"/></object>
        </scene>)");
        ASSERT_EQ(roots.size(), 2u) << LastLoadError();
        balloons = roots[0]->GetComponent<SpawnerSystemBalloon>();
        clouds = roots[0]->GetComponent<SpawnSystemCloud>();
        gm = roots[1]->GetComponent<GameManager>();
        auto settings = std::make_shared<SettingModel>();
        settings->SetVolume(0.25f);
        settings->SetMaxBalloonAmount(0);
        settings->SetMaxCloudAmount(3);
        gm->SetSettings(settings);
    }
    void TearDown() override {
        AudioListener::SetVolume(1);
        SimulationTest::TearDown();
    }
    SpawnerSystemBalloon* balloons = nullptr;
    SpawnSystemCloud* clouds = nullptr;
    GameManager* gm = nullptr;
};
} // namespace

TEST_F(ApplySettingsTest, SetsTheVolumeAndBothLimitsEvenWithoutAClock) {
    gm->ApplySettings();
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.25f);
    EXPECT_EQ(balloons->maxNumberOfItems, 0);
    EXPECT_EQ(clouds->maxNumberOfItems, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(ApplySettingsTest, TheClockFollowsTheRealTimeChoiceBothWays) {
    auto* clock = balloons->GetSceneObject().AddComponent<TimeCycle>();
    for (bool realTime : {true, false}) {
        gm->Settings()->SetRealtimeDayNightCycle(realTime);
        gm->ApplySettings();
        EXPECT_EQ(clock->RealTime(), realTime);
    }
}

TEST_F(ApplySettingsTest, AMissingSpawnerIsSkippedSilently) {
    Destroy(clouds);
    RunFrame();
    gm->ApplySettings();
    EXPECT_EQ(balloons->maxNumberOfItems, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(ApplySettingsTest, WithoutTheManagersObjectOnlyTheVolumeChanges) {
    balloons->GetSceneObject().SetTag("Untagged");
    gm->ApplySettings();
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.25f);
    EXPECT_EQ(balloons->maxNumberOfItems, 30);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}
