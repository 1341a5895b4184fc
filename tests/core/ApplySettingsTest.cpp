/*
 * Checks how the game manager hands the stored settings on: the volume goes to the audio listener,
 * and the balloon limit, cloud limit and clock choice go to components on the object tagged
 * Managers. The first fixture uses the real spawners and reads the results from them. The second
 * uses fakes that log the calls, which shows the order of the steps and who is reached. Both set
 * the shared volume to 1 before and after a test, so a change shows and does not leak into the
 * next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "data/SettingsTarget.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/Engine.h"
#include "playfield/spawning/SpawnSystemCloud.h"
#include "playfield/spawning/SpawnerSystemBalloon.h"
#include "support/SimulationFixture.h"
#include "time/TimeCycle.h"

namespace {
// The Managers object has both spawners but no clock; the one test that needs a clock adds it. The
// limits start at 30 and 7, different from the settings, so an untouched spawner can be told from
// an updated one.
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
        // Zero is a real limit here and must arrive as 0; it does not mean that the limit is
        // unset.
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

// The choice is applied as true and then as false to the same clock, so a clock that could only be
// switched on would fail in the second round.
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
    // Runs a frame so that the destroyed component is gone before the settings are applied.
    RunFrame();
    gm->ApplySettings();
    EXPECT_EQ(balloons->maxNumberOfItems, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// The object is looked up by its tag, so changing the tag hides it although it and its spawners
// still exist. The volume needs no such object and is still set; the limit stays at 30 and one
// warning is logged.
TEST_F(ApplySettingsTest, WithoutTheManagersObjectOnlyTheVolumeChanges) {
    balloons->GetSceneObject().SetTag("Untagged");
    gm->ApplySettings();
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.25f);
    EXPECT_EQ(balloons->maxNumberOfItems, 30);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// What applying the settings reaches is whatever on the Managers object implements SettingsTarget:
// fakes stand in for the spawners and the clock and write down each call and the volume it saw.
namespace {
class FakeTarget : public Component, public SettingsTarget {
public:
    std::string name;
    std::vector<std::string>* calls = nullptr;
    void SetMaxBalloons(std::int32_t value) override { Note("balloons " + std::to_string(value)); }
    void SetMaxClouds(std::int32_t value) override { Note("clouds " + std::to_string(value)); }
    void SetRealTime(bool value) override { Note(std::string("real time ") + (value ? "on" : "off")); }

private:
    // The list must be set before the first call, since it is used unchecked. std::to_string
    // writes six decimals, so a volume of 0.5 is logged as 0.500000.
    void Note(const std::string& call) {
        calls->push_back(name + ": " + call + " at volume " + std::to_string(AudioListener::Volume()));
    }
};

class ApplySettingsTargetTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        AudioListener::SetVolume(1);
        managers = CreateSceneObject("Managers");
        managers->SetTag("Managers");
        gm = CreateSceneObject("GameManager")->AddComponent<GameManager>();
        auto settings = std::make_shared<SettingModel>();
        settings->SetVolume(0.5f);
        settings->SetMaxBalloonAmount(12);
        settings->SetMaxCloudAmount(4);
        settings->SetRealtimeDayNightCycle(true);
        gm->SetSettings(settings);
    }
    void TearDown() override {
        AudioListener::SetVolume(1);
        SimulationTest::TearDown();
    }
    // All fakes write into one list, so the order of calls between them can be checked. The order
    // in which they are added is their order on the object.
    FakeTarget* AddTarget(const std::string& name) {
        auto* target = managers->AddComponent<FakeTarget>();
        target->name = name;
        target->calls = &calls;
        return target;
    }
    SceneObject* managers = nullptr;
    GameManager* gm = nullptr;
    std::vector<std::string> calls;
};
} // namespace

// Each step goes to both targets before the next step begins, so the list alternates between clock
// and spawner. The logged 0.5, against the starting volume of 1, proves that the volume was set
// before the first call.
TEST_F(ApplySettingsTargetTest, TheVolumeComesFirstThenTheBalloonLimitsThenTheCloudLimitsThenTheClock) {
    // The clock sits before the spawners on the game's Managers object; the steps keep their order.
    AddTarget("clock");
    AddTarget("spawner");
    gm->ApplySettings();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "clock: balloons 12 at volume 0.500000",
                         "spawner: balloons 12 at volume 0.500000",
                         "clock: clouds 4 at volume 0.500000",
                         "spawner: clouds 4 at volume 0.500000",
                         "clock: real time on at volume 0.500000",
                         "spawner: real time on at volume 0.500000",
                     }));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(ApplySettingsTargetTest, ATargetOffTheManagersObjectIsNotReached) {
    AddTarget("on managers");
    auto* elsewhere = CreateSceneObject("Elsewhere")->AddComponent<FakeTarget>();
    elsewhere->name = "elsewhere";
    elsewhere->calls = &calls;
    gm->ApplySettings();
    // One target gets three calls, for the balloons, the clouds and the clock; a second one being
    // reached would make six.
    ASSERT_EQ(calls.size(), 3u);
    for (const std::string& call : calls)
        EXPECT_EQ(call.rfind("on managers: ", 0), 0u) << call;
}

// All three receive all three calls and must ignore those not meant for them. If the balloon
// spawner also took the cloud limit, which comes later, it would end at 4 and not 12.
TEST_F(ApplySettingsTargetTest, TheRealSpawnersAndClockTakeOnlyTheirOwnSetting) {
    auto* clock = managers->AddComponent<TimeCycle>();
    auto* balloons = managers->AddComponent<SpawnerSystemBalloon>();
    auto* clouds = managers->AddComponent<SpawnSystemCloud>();
    gm->ApplySettings();
    EXPECT_EQ(balloons->maxNumberOfItems, 12);
    EXPECT_EQ(clouds->maxNumberOfItems, 4);
    EXPECT_TRUE(clock->RealTime());
}
