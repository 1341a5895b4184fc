/*
 * Loads the real game scene and checks what is set up at startup: stored settings reach the
 * spawners and the volume, and the camera's effects reach the game manager. Settings must be
 * stored before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/GameManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/Engine.h"
#include "playfield/effects/CameraShader.h"
#include "playfield/effects/PerlinShake.h"
#include "playfield/spawning/SpawnSystemCloud.h"
#include "playfield/spawning/SpawnerSystemBalloon.h"
#include "startup/LevelManager.h"
#include "support/SimulationFixture.h"

namespace {
class LevelManagerTest : public SimulationTest {
protected:
    // The volume is set through a static call and outlives the scene, so it is put back to 1 lest
    // 0.4 carry over into later tests.
    void TearDown() override {
        AudioListener::SetVolume(1);
        SimulationTest::TearDown();
    }
    void StoreSettings(int balloons, int clouds) {
        SettingModel settings;
        settings.SetVolume(0.4f);
        settings.SetMaxBalloonAmount(balloons);
        settings.SetMaxCloudAmount(clouds);
        ASSERT_TRUE(
            SettingModel::SaveToFile((std::filesystem::path(DataDir()) / "settings.dat").string(), settings));
    }
};
} // namespace

TEST_F(LevelManagerTest, TheFirstSpawnsAlreadyKeepToTheStoredLimits) {
    StoreSettings(13, 3); // near the lowest limits the settings screen offers
    ASSERT_TRUE(LoadScene("game"));
    auto* balloons = GetEngine().FindFirstObjectOfType<SpawnerSystemBalloon>();
    auto* clouds = GetEngine().FindFirstObjectOfType<SpawnSystemCloud>();
    ASSERT_TRUE(balloons && clouds);
    int most = 0, mostClouds = 0;
    // The highest count over all frames is kept, because a brief overshoot early on would not show
    // in the final count. Comparing for equality also demands that the limits are reached, not
    // merely respected.
    for (int frame = 0; frame < 600; ++frame) {
        RunFrame();
        most = std::max(most, balloons->GetSpawnedObjectCount());
        mostClouds = std::max(mostClouds, clouds->GetSpawnedObjectCount());
    }
    EXPECT_EQ(most, 13);
    EXPECT_EQ(mostClouds, 3);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.4f);
}

TEST_F(LevelManagerTest, HandsTheMainCamerasEffectsToTheGameManager) {
    ASSERT_TRUE(LoadScene("game"));
    RunFrames(10);
    GameManager* gm = GameManager::Instance();
    SceneObject* camera = GetEngine().FindWithTag("MainCamera");
    ASSERT_TRUE(gm && camera);
    EXPECT_EQ(gm->CameraPixelShader(), camera->GetComponent<CameraShader>());
    EXPECT_EQ(gm->CameraShake(), camera->GetComponent<PerlinShake>());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}
