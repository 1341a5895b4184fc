/*
 * Adds to the simulation a wait for the game manager, a record of balloon events and spawning from
 * pools.
 */
#include "GameCoreFixture.h"

#include "core/GameManager.h"
#include "platform/scene/SceneObject.h"
#include "playfield/pool/PoolManager.h"

// The log is read before the base class shuts the engine down, so messages from the shutdown
// itself are not counted.
void GameCoreTest::TearDown() {
    for (const auto& line : log.lines)
        if (line.level != LogLevel::Info) ADD_FAILURE() << "logged: " << line.text;
    SimulationTest::TearDown();
}

bool GameCoreTest::RunUntilReady(int frames) {
    if (!gm) {
        ADD_FAILURE() << "no game manager";
        return false;
    }
    // Status is tested before each frame, so a manager that is already READY runs none.
    for (int i = 0; i < frames && gm->Status() != InitializationStatus::READY; ++i)
        RunFrame();
    if (gm->Status() != InitializationStatus::READY) {
        ADD_FAILURE() << "the game manager is not READY after " << frames << " frames";
        return false;
    }
    return true;
}

void GameCoreTest::RecordBalloonEvents() {
    // Needs `gm` to be set.
    gm->BalloonEvent.Subscribe(
        [this](const std::shared_ptr<BalloonEventAction>& r) { records.push_back(r); });
}

SceneObject* GameCoreTest::SpawnAt(const std::string& name, Vec2 position) {
    SceneObject* spawned = PoolManager::Spawn(name);
    EXPECT_NE(spawned, nullptr) << name;
    if (spawned) spawned->GetTransform().SetPosition({position, 0});
    return spawned;
}
