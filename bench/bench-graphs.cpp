// 100 graph owners, each running a behaviour tree of 30 nodes (waits, a random selector, a parallel,
// decorators, variable conditions and an event condition answered every frame): the cost of one
// frame (BM_GraphFrame) against the same engine frame with the owners disabled (BM_IdleFrame), and
// heap allocations per frame in steady running (target 0).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "support/AllocationCounter.h"

#include "GameModules.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/base/Event.h"
#include "platform/base/Time.h"
#include "platform/behaviour/GraphOwner.h"
#include "platform/loading/Resources.h"
#include "platform/loading/SceneLoader.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace {
// Times single frames of a headless world full of behaviour trees. World writes one tree to a
// temporary folder, makes it findable as a resource and loads a scene whose agents all name that
// file. In each agent this component feeds the tree an event from OnUpdate and is called back
// through Bump, both reached by the names given in Reflect. Run builds and warms a World with the
// graphs on, sets the owners on or off, and only then counts and times frames.
class BenchPulse : public Component {
public:
    Event<int> Pulse;
    int bumps = 0;
    void Bump() { ++bumps; }
    // Raises 0 to 6 in turn; the tree's waitUntil looks for 3, so it can wait up to seven frames.
    // The pulse goes on with the graphs disabled, so both benchmarks pay for it.
    void OnUpdate() override { Pulse.Raise(int(Time::FrameCount() % 7)); }
    static void Reflect(TypeBuilder<BenchPulse>& t) {
        // These strings must match the event and method attributes in the tree.
        t.Event("Pulse", &BenchPulse::Pulse).Method("Bump", &BenchPulse::Bump);
    }
};

// The tree only ever sets count to 1, so the "less than 1000000" check keeps holding. The second
// random branch clears flag, and the selector after the parallel sets it again, so the reactive
// sequence finds it true.
const char* Tree = R"(<behaviourTree>
 <repeat>
  <sequence>
   <action type="Wait" seconds="0.05" maxSeconds="0.1"/>
   <randomSelector>
     <sequence weight="2">
       <condition type="CompareVariable" variable="{count}" value="1000000" comparison="LESS"/>
       <action type="SetVariable" variable="{flag}" value="true"/>
       <action type="Wait" seconds="0.02"/>
     </sequence>
     <sequence>
       <inverter><condition type="CompareVariable" variable="{flag}" value="false"/></inverter>
       <action type="SetVariable" variable="{flag}" value="false"/>
     </sequence>
     <action type="Wait" seconds="0.01"/>
   </randomSelector>
   <parallel policy="success">
     <action type="Wait" seconds="0.03"/>
     <timeout seconds="1"><action type="Wait" seconds="0.02"/></timeout>
   </parallel>
   <selector>
     <condition type="CompareVariable" variable="{flag}" value="true"/>
     <action type="SetVariable" variable="{flag}" value="true"/>
   </selector>
   <cooldown seconds="0.1"><action type="CallMethod" component="BenchPulse" method="Bump"/></cooldown>
   <repeat times="2"><action type="SetVariable" variable="{count}" value="1"/></repeat>
   <waitUntil><condition type="CheckEvent" component="BenchPulse" event="Pulse" value="3" store="{pulse}"/></waitUntil>
   <sequence reactive="true">
     <condition type="CompareVariable" variable="{flag}" value="true"/>
     <action type="Wait" seconds="0.01"/>
   </sequence>
   <inverter><condition type="CompareVariable" variable="{pulse}" value="0"/></inverter>
  </sequence>
 </repeat>
</behaviourTree>)";

// The runtime is declared before the modules because they are built on its engine; destruction
// runs the other way round. The two pointer lists own nothing.
struct World {
    HeadlessRuntime runtime{{1.f / 60.f, 540, 960, 1, "/tmp"}};
    GameModules modules{runtime.GetEngine(), {}};
    std::vector<GraphOwner*> owners;
    std::vector<BenchPulse*> pulses;
    std::string assets;

    World() {
        // Types are registered before the scene is loaded, since its text names components by
        // string.
        RegisterAllTypes();
        TypeRegistry::Global().Component<BenchPulse>("BenchPulse");
        assets = (std::filesystem::temp_directory_path() / "bench-graphs").string();
        std::filesystem::create_directories(assets + "/graphs");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the scene asks for it.
        std::ofstream(assets + "/graphs/bench.xml") << Tree;
        std::vector<std::string> roots = Resources::Roots();
        roots.insert(roots.begin(), assets);
        Resources::SetRoots(roots);
        std::string scene = "<scene>";
        for (int i = 0; i < 100; ++i)
            scene += "<object name=\"agent\"><component type=\"BenchPulse\"/><component "
                     "type=\"Blackboard\"><variables>"
                     "<item name=\"flag\" type=\"bool\"/><item name=\"count\" type=\"int\"/><item "
                     "name=\"pulse\" type=\"int\"/>"
                     "</variables></component><component type=\"GraphOwner\" "
                     "graph=\"graphs/bench.xml\"/></object>";
        scene += "</scene>";
        LoadedTree tree = SceneLoader::LoadText(scene, "bench.xml", false);
        runtime.GetEngine().AddTree(std::move(tree));
        // The searches come after AddTree, as they look through what the engine holds.
        runtime.GetEngine().FindObjectsOfType(owners);
        runtime.GetEngine().FindObjectsOfType(pulses);
        // 600 frames are 10 s of game time, against waits of at most 0.1 s: many passes through
        // the tree.
        runtime.RunFrames(600); // warm up: every branch taken, buffers at their size
    }
};

void Run(benchmark::State& state, bool graphsOn) {
    World world;
    // Both cases share the same warm-up and part only here.
    for (GraphOwner* o : world.owners)
        o->SetEnabled(graphsOn);
    // One more second, uncounted, keeps the work of switching out of the figures.
    world.runtime.RunFrames(60);
    long long before = AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        world.runtime.RunFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(AllocationCount() - before) / double(frames);
    int running = 0, bumps = 0;
    for (GraphOwner* o : world.owners)
        running += o->IsRunning();
    // The sum includes the bumps of the warm-up, so it is not a count for the timed frames alone.
    for (BenchPulse* p : world.pulses)
        bumps += p->bumps;
    state.counters["graphs_running"] = running;
    state.counters["bumps"] = bumps;
}

void BM_GraphFrame(benchmark::State& state) {
    Run(state, true);
}
void BM_IdleFrame(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_GraphFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
