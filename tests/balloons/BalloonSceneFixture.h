#pragma once
// The balloon test scene, loaded and started: a READY game manager wired to the camera's shake and
// pixelation pass, the input controller reading the chosen platform, the pools of the test templates
// and every balloon event recorded in order.
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GetSystemInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Time.h"
#include "platform/loading/Resources.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "playfield/effects/CameraShader.h"
#include "playfield/effects/PerlinShake.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/pool/PoolObject.h"
#include "support/GameCoreFixture.h"

class BalloonSceneTest : public GameCoreTest {
protected:
    virtual SystemPlatform Platform() const { return SystemPlatform::WIN; }

    void SetUp() override {
        GameCoreTest::SetUp();
        if (!LoadScene("test-balloons")) return;
        GetSystemInfo::currentSystemPlatform = Platform();
        gm = GameManager::Instance();
        ASSERT_TRUE(RunUntilReady());
        SceneObject* camera = GetEngine().FindWithTag("MainCamera");
        gm->SetCameraShake(camera->GetComponent<PerlinShake>());
        gm->SetCameraPixelShader(camera->GetComponent<CameraShader>());
        RecordBalloonEvents();
        RunFrames(3); // the input controller polls every 0.04 s until READY
    }
    void TearDown() override {
        GetSystemInfo::currentSystemPlatform = SystemPlatform::UNKNOWN;
        GameCoreTest::TearDown();
    }

    static bool IsOut(const SceneObject* pooled) { return pooled->GetComponent<PoolObject>()->IsSpawned(); }
    static int SpawnCount(const std::string& pool) { return PoolManager::Pools().at(pool)->SpawnCount; }
    // The copies of a pool that are out now.
    std::vector<SceneObject*> OutCopies(const std::string& pool) {
        std::vector<PoolObject*> pooled;
        GetEngine().FindObjectsOfType(pooled);
        std::vector<SceneObject*> out;
        for (PoolObject* p : pooled)
            if (p->PrefabName == pool && p->IsSpawned()) out.push_back(&p->GetSceneObject());
        return out;
    }
    static Vec2 ScreenOf(const SceneObject& o) {
        return Camera::Main()->WorldToScreenPoint(o.GetTransform().GetPosition()).XY();
    }
    LevelingController& Leveling() { return *gm->LevelingController(); }
    Vec3 CameraPosition() { return GetEngine().FindWithTag("MainCamera")->GetTransform().GetPosition(); }
    // Runs until the camera shake has ended (at most `seconds` of game time).
    void RunUntilShakeEnds(float seconds = 2) {
        for (float end = Time::GameTime() + seconds;
             gm->CameraShake()->RunningTaskCount() > 0 && Time::GameTime() < end;)
            RunFrame();
    }

    static std::shared_ptr<AudioClip> Clip(const std::string& path) {
        return Resources::Load<AudioClip>(path);
    }
};
