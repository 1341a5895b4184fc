// A full frame without drawing at 200, 1,000 and 2,000 balloons held at one density
// (scenes/bench-balloons-N.xml), against one step of the same game's own Box2D world stepped bare,
// Box2D's own filter in place of ours and no listener: the same bodies, shapes and settings, and the
// same memory. A fresh copy of it is no fair reference: any Box2D world that has kept a sky going for
// a minute steps some 25% slower than one just built (its broad-phase tree and its contacts no
// longer lie in the order they were made). BM_Frame/N over BM_BareStep/N is the frame's cost; BM_Frame/2000
// over BM_Frame/1000 its scaling. Also the frame of a chain of 50 explosive balloons against the quiet frames
// before it (BM_Chain: "chain_ratio", the worst chain, the first included), with the sky's own balloons kept
// out of its reach.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "support/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../tools/sim/PlaygroundStarter.h"
#include "GameModules.h"
#include "balloons/BalloonColliderHitEvent.h"
#include "balloons/BalloonPopAction.h"
#include "core/BalloonEventAction.h"
#include "core/GameManager.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/base/Time.h"
#include "platform/loading/SceneManager.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ContactRecorder.h"
#include "platform/physics/detail/PhysicsScene.h"
#include "platform/scene/Engine.h"
#include "playfield/pool/PoolManager.h"

namespace {
constexpr int MeasuredFrames = 600; // 10 s of play; the bare world steps through the same game time
constexpr int MeasuredSteps = 500;

// One scene at a time: an engine is current process-wide.
struct Sky {
    int balloons = 0;
    std::unique_ptr<HeadlessRuntime> runtime;
    std::unique_ptr<GameModules> modules;

    void Discard() {
        modules.reset();
        runtime.reset();
        balloons = 0;
    }
};

int LiveBalloons() {
    return Engine::Current().CountObjectsOfType<BalloonColliderHitEvent>();
}

Sky& TheSky() {
    static Sky sky;
    return sky;
}

HeadlessRuntime* FullSky(int balloons, benchmark::State& state) {
    Sky& sky = TheSky();
    if (sky.balloons == balloons && sky.runtime) return sky.runtime.get();
    sky.Discard();
    RegisterAllTypes();
    TypeRegistry::Global().Component<PlaygroundStarter>("PlaygroundStarter");
    sky.runtime = std::make_unique<HeadlessRuntime>(HeadlessConfig{1.f / 60.f, 540, 960, 7, "/tmp"});
    sky.modules = std::make_unique<GameModules>(sky.runtime->GetEngine(), ModuleOptions{});
    sky.balloons = balloons;
    if (!SceneManager::LoadSceneNow("bench-balloons-" + std::to_string(balloons))) {
        state.SkipWithError("the benchmark scene did not load");
        sky.runtime.reset();
        return nullptr;
    }
    for (int frame = 0; frame < 20000 && LiveBalloons() < balloons; ++frame)
        sky.runtime->RunFrame();
    sky.runtime->RunSeconds(20); // past the first wave: balloons leave at the top and come back
    return sky.runtime.get();
}

// Layer bits for the bare world: one category bit per layer in use, masks from the collision table.
struct LayerBits {
    std::vector<int> layers;
    std::uint16_t Bit(int layer) {
        auto it = std::find(layers.begin(), layers.end(), layer);
        if (it == layers.end()) it = layers.insert(layers.end(), layer);
        return std::uint16_t(1u << std::size_t(it - layers.begin()));
    }
};

// Box2D's own contact filter in place of ours, reading category and mask bits made from the
// collision table, and no contact listener.
void MakeBare(b2World& world, const PhysicsSettings& settings) {
    struct Layered {
        b2Fixture* fixture;
        int layer;
    };
    std::vector<Layered> fixtures;
    LayerBits bits;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            fixtures.push_back({f, detail::LayerOf(*f)});
            bits.Bit(fixtures.back().layer);
        }
    for (const Layered& l : fixtures) {
        b2Filter filter; // group 0: our filter kept the layer there
        filter.categoryBits = bits.Bit(l.layer);
        filter.maskBits = 0;
        for (int other : bits.layers)
            if (settings.Collides(l.layer, other)) filter.maskBits |= bits.Bit(other);
        l.fixture->SetFilterData(filter);
    }
    static b2ContactFilter box2dFilter;
    static b2ContactListener noListener;
    world.SetContactFilter(&box2dFilter);
    world.SetContactListener(&noListener);
}

void BM_Frame(benchmark::State& state) {
    HeadlessRuntime* runtime = FullSky(int(state.range(0)), state);
    if (!runtime) return;
    for (auto _ : state)
        runtime->RunFrame();
    state.counters["balloons"] = LiveBalloons();
}

void BM_BareStep(benchmark::State& state) {
    if (!FullSky(int(state.range(0)), state)) return;
    detail::PhysicsScene& scene = PhysicsWorld::Current()->Scene();
    b2World& world = scene.World();
    MakeBare(world, scene.Settings());
    world.Step(Time::FixedDeltaTime, 8, 3); // the refiltered contacts settle before the timing
    for (auto _ : state)
        world.Step(Time::FixedDeltaTime, 8, 3);
    state.counters["bodies"] = world.GetBodyCount();
    state.counters["contacts"] = world.GetContactCount();
    TheSky().Discard(); // its world no longer answers to its components
}

double Seconds(auto run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

constexpr int ClusterSize = 50;
// A balloon whose shape comes this near an explosive balloon's centre pops with it: the blast
// radius of BoomBalloon, and room for a frame's drift and push.
constexpr float ChainReach = 5 + 1;

Vec2 ClusterSlot(int i) {
    return {float(i % 7) * 0.9f - 2.7f, float(i / 7) * 0.9f - 3.2f};
}

// The sky's balloons within the chain's reach are carried far out of the game area, keeping their
// places among themselves (the game hands them back to their pools there): the chain pops its own
// 50 and no more, and the sky keeps all its bodies through the chain's frame. How many it carried.
int CarryOffWithinReach() {
    const LayerMask balloons = LayerMask::Of(Layers::NameToLayer("Balloon"));
    std::vector<Collider2D*> found;
    std::vector<SceneObject*> near;
    for (int i = 0; i < ClusterSize; ++i) {
        Physics2D::OverlapCircleAll(ClusterSlot(i), ChainReach, balloons, found);
        for (Collider2D* c : found)
            near.push_back(&c->GetSceneObject());
    }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    for (SceneObject* b : near)
        b->GetTransform().SetPosition(b->GetTransform().GetPosition() + Vec3(1000, 0, 0));
    return int(near.size());
}

// 50 explosive balloons in a tight cluster in the middle of the view, in the world and ready: two
// frames, so that a physics step has taken in the new bodies and the moves.
SceneObject* Cluster(HeadlessRuntime& runtime) {
    SceneObject* first = nullptr;
    for (int i = 0; i < ClusterSize; ++i) {
        SceneObject* b = PoolManager::Spawn("BoomBalloon");
        if (!b) return nullptr;
        b->GetTransform().SetPosition(Vec3(ClusterSlot(i), 0));
        if (!first) first = b;
    }
    runtime.RunFrames(2);
    return first;
}

void BM_Chain(benchmark::State& state) {
    HeadlessRuntime* runtime = FullSky(200, state);
    if (!runtime) return;
    double worst = 0, first = 0, worstChain = 0, worstQuiet = 0;
    long long allocations = 0;
    int chains = 0, mostCarried = 0;
    for (auto _ : state) {
        std::vector<double> quiet;
        for (int i = 0; i < 61; ++i)
            quiet.push_back(Seconds([&] { runtime->RunFrame(); }));
        std::nth_element(quiet.begin(), quiet.begin() + 30, quiet.end());
        mostCarried = std::max(mostCarried, CarryOffWithinReach());
        SceneObject* cluster = Cluster(*runtime);
        auto* relay = cluster ? cluster->GetComponent<BalloonColliderHitEvent>() : nullptr;
        if (!relay) {
            state.SkipWithError("no explosive balloon to hit");
            return;
        }
        int pops = 0;
        Subscription counting =
            GameManager::Instance()->BalloonEvent.Listen([&](const std::shared_ptr<BalloonEventAction>& a) {
                pops += a->EventAction() == BalloonEvent::POP;
            });
        long long before = AllocationCount();
        double chain = Seconds([&] {
            relay->HitAction(nullptr); // the tap's work and the frame it lands in
            runtime->RunFrame();
        });
        allocations += AllocationCount() - before;
        counting.Reset();
        if (pops != ClusterSize) {
            state.SkipWithError(("the chain popped " + std::to_string(pops) + " balloons, not its " +
                                 std::to_string(ClusterSize))
                                    .c_str());
            return;
        }
        double ratio = chain / quiet[30];
        if (chains++ == 0) first = ratio;
        if (ratio > worst) worstChain = chain, worstQuiet = quiet[30];
        worst = std::max(worst, ratio);
        runtime->RunSeconds(6); // effects end and go back to their pools, the sky refills
    }
    state.counters["chain_ratio"] = worst;
    state.counters["first_chain_ratio"] = first;
    state.counters["worst_chain_ms"] = worstChain * 1e3;
    state.counters["its_quiet_ms"] = worstQuiet * 1e3;
    state.counters["most_carried_off"] = mostCarried;
    state.counters["allocs_per_chain"] = double(allocations) / chains;
}

BENCHMARK(BM_Frame)->Arg(200)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStep)->Arg(200)->Iterations(MeasuredSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Chain)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Arg(1000)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStep)->Arg(1000)->Iterations(MeasuredSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(2000)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStep)->Arg(2000)->Iterations(MeasuredSteps)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The last scene goes while the engine's process-wide tables are still there.
    TheSky().Discard();
    benchmark::Shutdown();
}
