#pragma once
// A simulation whose game core is brought to READY, in which any warning or error logged fails the
// test: they are content or code faults here (a test that expects one clears the log).
#include <memory>
#include <string>
#include <vector>

#include "core/BalloonEventAction.h"
#include "platform/base/Math.h"
#include "support/SimulationFixture.h"

class GameManager;
class SceneObject;

class GameCoreTest : public SimulationTest {
protected:
    void TearDown() override;
    // Runs frames until `gm` is READY (at most `frames`); false, with a failure, when it does not get there.
    [[nodiscard]] bool RunUntilReady(int frames = 10);
    // From now on every balloon event of `gm` lands in `records`, in order.
    void RecordBalloonEvents();
    // A copy from the named pool, placed at `position`; null, with a failure, when the pool gives none.
    SceneObject* SpawnAt(const std::string& name, Vec2 position);

    GameManager* gm = nullptr;
    std::vector<std::shared_ptr<BalloonEventAction>> records;
};
