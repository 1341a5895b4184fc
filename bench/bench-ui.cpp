// The UI toolkit on a layout of 200 elements (rows of a label, a button, a slider and a progress bar
// in a scrolling column, the kind of screen the save-slot and settings screens are): the time to
// build it, the time and heap allocations of a frame in which nothing changes, drawn into a 540 x 960
// offscreen target, next to a frame of the playground drawn the same way (the ratio is the UI's
// share), and a frame in which one label's text changes.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <chrono>
#include <string>

#include "../tools/sim/PlaygroundStarter.h"
#include "GameModules.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/loading/SceneManager.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIText.h"

namespace {
constexpr int Rows = 40; // 5 elements each: the row group, a label, a button, a slider, a bar

std::string Layout() {
    std::string xml = R"(<layout><vertical id="column" spacing="8" padding="20 20 20 20">)";
    for (int i = 0; i < Rows; ++i) {
        std::string n = std::to_string(i);
        xml += R"(<horizontal spacing="10" preferredHeight="40">)";
        xml += R"(<text id="label)" + n + R"(" text="Row )" + n + R"(" fontSize="28" flexibleWidth="1"/>)";
        xml += R"(<button text="Go" fontSize="28" preferredWidth="160"/>)";
        xml += R"(<slider value="0.5" preferredWidth="260"/>)";
        xml += R"(<progressbar percentage=")" + std::to_string(i * 2) + R"(" preferredWidth="200"/>)";
        xml += "</horizontal>";
    }
    return xml + "</vertical></layout>";
}

struct UiScene {
    HeadlessRuntime runtime{{1.f / 60.f, 540, 960, 7, "/tmp"}};
    GameModules modules{runtime.GetEngine(), {true, 540, 960}};
    LayoutController* controller = nullptr;

    UiScene() {
        SceneObject* canvas = CreateSceneObject("Canvas");
        canvas->AddComponent<UICanvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 0.5f;
        SceneObject* object = CreateSceneObject("Layout");
        object->GetTransform().SetParent(&canvas->GetTransform(), false);
        controller = object->AddComponent<LayoutController>();
    }
};

// Milliseconds per frame of the playground in steady play, drawn offscreen.
double PlaygroundFrameMs() {
    TypeRegistry::Global().Component<PlaygroundStarter>("PlaygroundStarter");
    HeadlessRuntime runtime({1.f / 60.f, 540, 960, 7, "/tmp"});
    GameModules modules(runtime.GetEngine(), {true, 540, 960});
    if (!SceneManager::LoadSceneNow("playground")) return 0;
    runtime.RunSeconds(30);
    constexpr int Frames = 120;
    auto start = std::chrono::steady_clock::now();
    runtime.RunFrames(Frames);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           Frames;
}

void BM_BuildLayout(benchmark::State& state) {
    RegisterAllTypes();
    UiScene scene;
    std::string xml = Layout();
    int elements = 0;
    for (auto _ : state) {
        scene.controller->BuildFromText(xml, "bench.xml");
        elements = scene.controller->LastParse().elementCount;
        state.PauseTiming();
        scene.runtime.RunFrame(); // the replaced tree goes at the end of the frame
        state.ResumeTiming();
    }
    state.counters["elements"] = elements;
}

void BM_SteadyFrame(benchmark::State& state) {
    RegisterAllTypes();
    double playground = PlaygroundFrameMs();
    UiScene scene;
    scene.controller->BuildFromText(Layout(), "bench.xml");
    scene.runtime.RunFrames(30);
    long long before = AllocationCount(), frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.runtime.RunFrame();
        ++frames;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                double(frames);
    state.counters["allocs_per_frame"] = double(AllocationCount() - before) / double(frames);
    state.counters["elements"] = scene.controller->LastParse().elementCount;
    state.counters["playground_ms"] = playground;
    state.counters["ui_over_playground"] = playground > 0 ? ms / playground : 0;
}

void BM_FrameWithOneTextChange(benchmark::State& state) {
    RegisterAllTypes();
    UiScene scene;
    scene.controller->BuildFromText(Layout(), "bench.xml");
    scene.runtime.RunFrames(30);
    UIText* label = scene.controller->FindElement("label7")->Text();
    long long n = 0;
    for (auto _ : state) {
        label->SetText("Score " + std::to_string(n++));
        scene.runtime.RunFrame();
    }
}

BENCHMARK(BM_BuildLayout)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_FrameWithOneTextChange)->Unit(benchmark::kMillisecond)->Iterations(300);
} // namespace
BENCHMARK_MAIN();
