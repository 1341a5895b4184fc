// Heap allocations per frame of the engine loop for a scene whose objects only update: components
// with an OnUpdate, a task that waits a frame at a time, and a repeating timed call. Expect 0.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include "GameModules.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    int ticks = 0;
    static void Reflect(TypeBuilder<Spinner>& t) {
        t.Field("angle", &Spinner::angle).Method("Tick", &Spinner::Tick);
    }
    void Tick() { ++ticks; }
    void OnStart() override {
        StartTask(Wobble());
        InvokeRepeating("Tick", 0.1f, 0.1f);
    }
    void OnUpdate() override { GetTransform().SetLocalRotation(angle += 1.f); }
    Task Wobble() {
        for (;;) {
            GetTransform().SetLocalScale({1.f + angle * 1e-6f, 1, 1});
            co_await NextFrame{};
        }
    }
};

void BM_FrameAllocations(benchmark::State& state) {
    TypeRegistry::Global().Component<Spinner>("BenchSpinner");
    HeadlessRuntime runtime({1.f / 60.f, 540, 960, 1, "/tmp"});
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* parent = CreateSceneObject("spinner");
        parent->AddComponent<Spinner>();
        CreateSceneObject("child")->GetTransform().SetParent(&parent->GetTransform());
    }
    runtime.RunFrames(30); // warm up: starts, first waits, buffers reach their size
    long long before = AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        runtime.RunFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(AllocationCount() - before) / double(frames);
    state.counters["objects"] = double(state.range(0) * 2);
}
BENCHMARK(BM_FrameAllocations)->Arg(100)->Arg(1000)->Arg(5000);
} // namespace

BENCHMARK_MAIN();
