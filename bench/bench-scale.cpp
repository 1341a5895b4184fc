// A full frame without drawing at 200, 1,000 and 2,000 balloons held at one density
// (scenes/bench-balloons-N.xml), against one step of a bare Box2D world copied from the game's own
// world once the sky is full: the same bodies, shapes, velocities, damping, gravity scales, masses
// and layer bits. BM_Frame/N over BM_BareStep/N is the frame's cost; BM_Frame/2000 over
// BM_Frame/1000 its scaling. Also the frame of a chain of 50 explosive balloons against the quiet
// frames around it (BM_Chain: "chain_ratio", the worst chain, the first included; the chain also pops
// the sky's balloons within reach, "its_balloons_popped" says how many).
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
#include "platform/app/HeadlessRuntime.h"
#include "platform/base/Time.h"
#include "platform/loading/SceneManager.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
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
    sky.modules.reset();
    sky.runtime.reset();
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

std::unique_ptr<b2World> CopyWorld(const detail::PhysicsScene& scene) {
    const b2World& from = scene.World();
    auto world = std::make_unique<b2World>(from.GetGravity());
    world->SetAllowSleeping(false);
    LayerBits bits;
    struct Made {
        b2Fixture* fixture;
        int layer;
    };
    std::vector<Made> made;
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        b2Body* copy = world->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            int layer = detail::ColliderOf(*const_cast<b2Fixture*>(f)).GetSceneObject().GetLayer();
            made.push_back({copy->CreateFixture(&fd), layer});
        }
        if (b->GetType() == b2_dynamicBody) {
            b2MassData mass;
            b->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
    }
    for (const Made& m : made)
        bits.Bit(m.layer);
    for (const Made& m : made) {
        b2Filter filter;
        filter.categoryBits = bits.Bit(m.layer);
        filter.maskBits = 0;
        for (int other : bits.layers)
            if (scene.Settings().Collides(m.layer, other)) filter.maskBits |= bits.Bit(other);
        m.fixture->SetFilterData(filter);
    }
    return world;
}

void BM_Frame(benchmark::State& state) {
    HeadlessRuntime* runtime = FullSky(int(state.range(0)), state);
    if (!runtime) return;
    for (auto _ : state)
        runtime->RunFrame();
    state.counters["balloons"] = LiveBalloons();
}

void BM_BareStep(benchmark::State& state) {
    HeadlessRuntime* runtime = FullSky(int(state.range(0)), state);
    if (!runtime) return;
    std::unique_ptr<b2World> world = CopyWorld(PhysicsWorld::Current()->Scene());
    for (auto _ : state)
        world->Step(Time::FixedDeltaTime, 8, 3);
    state.counters["bodies"] = world->GetBodyCount();
    state.counters["contacts"] = world->GetContactCount();
}

double Seconds(auto run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// 50 explosive balloons in a tight cluster in the middle of the view, in the world and ready.
SceneObject* Cluster(HeadlessRuntime& runtime) {
    SceneObject* first = nullptr;
    for (int i = 0; i < 50; ++i) {
        SceneObject* b = PoolManager::Spawn("BoomBalloon");
        if (!b) return nullptr;
        b->GetTransform().SetPosition({float(i % 7) * 0.9f - 2.7f, float(i / 7) * 0.9f - 3.2f, 0});
        if (!first) first = b;
    }
    runtime.RunFrame();
    return first;
}

void BM_Chain(benchmark::State& state) {
    HeadlessRuntime* runtime = FullSky(200, state);
    if (!runtime) return;
    double worst = 0, first = 0, worstChain = 0, worstQuiet = 0;
    long long allocations = 0;
    int chains = 0, worstPops = 0;
    for (auto _ : state) {
        std::vector<double> quiet;
        for (int i = 0; i < 61; ++i)
            quiet.push_back(Seconds([&] { runtime->RunFrame(); }));
        std::nth_element(quiet.begin(), quiet.begin() + 30, quiet.end());
        SceneObject* cluster = Cluster(*runtime);
        auto* relay = cluster ? cluster->GetComponent<BalloonColliderHitEvent>() : nullptr;
        if (!relay) {
            state.SkipWithError("no explosive balloon to hit");
            return;
        }
        const int live = LiveBalloons();
        long long before = AllocationCount();
        double chain = Seconds([&] {
            relay->HitAction(nullptr); // the tap's work and the frame it lands in
            runtime->RunFrame();
        });
        allocations += AllocationCount() - before;
        // The chain reaches into the sky's own balloons, so its size varies from chain to chain.
        const int pops = live - LiveBalloons();
        double ratio = chain / quiet[30];
        if (chains++ == 0) first = ratio;
        if (ratio > worst) worstChain = chain, worstQuiet = quiet[30], worstPops = pops;
        worst = std::max(worst, ratio);
        runtime->RunSeconds(6); // effects end and go back to their pools, the sky refills
    }
    state.counters["chain_ratio"] = worst;
    state.counters["first_chain_ratio"] = first;
    state.counters["worst_chain_ms"] = worstChain * 1e3;
    state.counters["its_quiet_ms"] = worstQuiet * 1e3;
    state.counters["its_balloons_popped"] = worstPops;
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
    TheSky().modules.reset();
    TheSky().runtime.reset();
    benchmark::Shutdown();
}
