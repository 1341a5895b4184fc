// Pops in steady play allocate the fresh event record and at most one more: once a few minutes of
// tapping have made what pops need (effect copies and their tasks, neighbour lists, rainbow bands),
// taps on the playground's balloons (plain, explosive with their chains, rainbow and leaking) cost
// no more. Counted through the benchmarks' allocation counter, linked into this test program.
#include "../../bench/support/AllocationCounter.h"
#include "../../tools/sim/PlaygroundStarter.h"
#include "balloons/Balloon.h"
#include "balloons/BalloonColliderHitEvent.h"
#include "core/BalloonEventAction.h"
#include "core/GameManager.h"
#include "platform/base/Random.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Task.h"
#include "support/SimulationFixture.h"

#include <array>
#include <vector>

namespace {
class PopAllocationTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        TypeRegistry::Global().Component<PlaygroundStarter>("PlaygroundStarter");
        _balloons.reserve(256);
    }

    // A balloon drawn at random is hit three times a second, as a quick player would.
    void PlayTapping(float seconds) {
        const int frames = int(seconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % 20 == 0) HitOneBalloon();
            RunFrame();
        }
    }

private:
    void HitOneBalloon() {
        _balloons.clear();
        GetEngine().FindObjectsOfType(_balloons);
        if (_balloons.empty()) return;
        Balloon* b = _balloons[std::size_t(Random::Range(0, int(_balloons.size())))];
        if (auto* relay = b->GetComponent<BalloonColliderHitEvent>()) relay->HitAction(nullptr);
    }

    std::vector<Balloon*> _balloons;
};

TEST_F(PopAllocationTest, PopsAfterWarmUpAllocateTheirRecordAndAtMostOneMore) {
    if (!Task::ReusesFrames) GTEST_SKIP() << "this build gives every task a fresh frame (sanitizers)";
    ASSERT_TRUE(LoadScene("playground"));
    PlayTapping(180);
    std::array<int, 4> pops{}; // by BalloonType; a map would allocate while counting
    int leaks = 0;
    Subscription counting =
        GameManager::Instance()->BalloonEvent.Listen([&](const std::shared_ptr<BalloonEventAction>& a) {
            if (a->EventAction() == BalloonEvent::POP) ++pops[std::size_t(a->Type())];
            if (a->EventAction() == BalloonEvent::LEAK) ++leaks;
        });
    const long long before = AllocationCount();
    PlayTapping(60);
    const long long allocations = AllocationCount() - before;
    int total = leaks;
    for (int count : pops)
        total += count;
    EXPECT_LE(allocations, 2 * total);
    // The minute covers every kind of pop, chains included.
    EXPECT_GT(pops[std::size_t(BalloonType::DEFAULT)], 100);
    EXPECT_GT(pops[std::size_t(BalloonType::BOOM)], 3);
    EXPECT_GT(pops[std::size_t(BalloonType::RAINBOW)], 3);
    EXPECT_GT(leaks, 3);
}
} // namespace
