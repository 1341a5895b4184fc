// Time and heap allocations per frame of the playground in steady play: balloons and clouds drift,
// bounce and leave the game area, the spawners refill the sky from the pools, and (second run) a
// balloon is tapped three times a second. A pop allocates its fresh event record and at most one
// more; drifting alone allocates nothing. The playground's clock gains a minute a second, so each run
// starts at the same hour: the warm-up sees the first dusk (its star fades fill the task pool) and
// the figure does not depend on the hour the benchmark runs.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "support/TapOneBalloon.h"

#include <memory>
#include <vector>

#include "../tools/sim/PlaygroundStarter.h"
#include "GameModules.h"
#include "core/BalloonEventAction.h"
#include "core/GameManager.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/base/DateTime.h"
#include "platform/loading/SceneManager.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace {

void RunPlayground(benchmark::State& state, bool tapping) {
    RegisterAllTypes();
    DateTime evening;
    DateTime::TryParseIso("2026-06-21T18:30:00", evening);
    Clock::Set(std::make_unique<RunningClock>(evening));
    TypeRegistry::Global().Component<PlaygroundStarter>("PlaygroundStarter");
    HeadlessRuntime runtime({1.f / 60.f, 540, 960, 7, "/tmp"});
    GameModules modules(runtime.GetEngine(), {});
    if (!SceneManager::LoadSceneNow("playground")) {
        state.SkipWithError("the playground scene did not load");
        return;
    }
    runtime.RunSeconds(120); // the sky fills and the pools reach their size
    long long pops = 0;
    Subscription counting = GameManager::Instance()->BalloonEvent.Listen(
        [&](const std::shared_ptr<BalloonEventAction>& a) { pops += a->EventAction() == BalloonEvent::POP; });
    long long before = AllocationCount(), frames = 0;
    for (auto _ : state) {
        if (tapping && frames % 20 == 0) TapOneBalloon();
        runtime.RunFrame();
        ++frames;
    }
    const double allocations = double(AllocationCount() - before);
    state.counters["allocs_per_frame"] = allocations / double(frames);
    // Everything popping costs, effects and rainbows in the frames after included.
    if (tapping) state.counters["allocs_per_pop"] = pops > 0 ? allocations / double(pops) : 0;
}

void BM_PlaygroundDrifting(benchmark::State& state) {
    RunPlayground(state, false);
}
void BM_PlaygroundTapping(benchmark::State& state) {
    RunPlayground(state, true);
}
BENCHMARK(BM_PlaygroundDrifting)->Iterations(3600);
BENCHMARK(BM_PlaygroundTapping)->Iterations(3600);
} // namespace

BENCHMARK_MAIN();
