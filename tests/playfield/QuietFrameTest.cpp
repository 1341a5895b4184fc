// Steady play of the playground allocates nothing: once the sky is full and the pools have their
// size, balloons and clouds drift, leave and are spawned again from the pools without a heap
// allocation. Counted through the benchmarks' allocation counter, linked into this test program.
#include "../../bench/support/AllocationCounter.h"
#include "../../tools/sim/PlaygroundStarter.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "playfield/pool/PoolObject.h"
#include "support/SimulationFixture.h"

#include <string>
#include <vector>

namespace {
class QuietFrameTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        TypeRegistry::Global().Component<PlaygroundStarter>("PlaygroundStarter");
    }
};

// The sky follows the clock, and with it which clouds and balloons come when: at each of these times
// steady play stays within the pools and within what their copies made when they were created.
TEST_F(QuietFrameTest, PlaygroundFramesAfterWarmUpAllocateNothingAtAnyTimeOfDay) {
    const DateTime times[] = {DateTime::FromCivil(2026, 6, 21, 12), DateTime::FromCivil(2026, 12, 24, 4, 56),
                              DateTime::FromCivil(2026, 3, 20, 6, 30),
                              DateTime::FromCivil(2026, 9, 23, 19, 10)};
    for (const DateTime& now : times) {
        SCOPED_TRACE(std::to_string(now.Year()) + "-" + std::to_string(now.Month()) + "-" +
                     std::to_string(now.Day()) + " " + std::to_string(now.Hour()) + ":" +
                     std::to_string(now.Minute()));
        SetClock(now);
        ASSERT_TRUE(LoadScene("playground"));
        RunSeconds(120); // the sky fills and the pools reach their size
        std::vector<PoolObject*> pooled;
        GetEngine().FindObjectsOfType(pooled, true);
        int spawns = 0;
        std::vector<Subscription> counting;
        for (PoolObject* p : pooled)
            counting.push_back(p->Spawned.Listen([&spawns](PoolObject*, const EventArgs&) { ++spawns; }));
        const long long before = AllocationCount();
        RunSeconds(60);
        EXPECT_EQ(AllocationCount() - before, 0);
        EXPECT_GT(spawns, 20); // the count covers balloons and clouds leaving and coming back
    }
}
} // namespace
