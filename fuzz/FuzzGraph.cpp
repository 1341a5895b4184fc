// libFuzzer target: the text of a behaviour graph file, built for an owner with a blackboard and
// ticked for 30 frames. A graph that does not build must say where, as "fuzz.xml:LINE: ...".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzWorld.h"
#include "platform/behaviour/Blackboard.h"
#include "platform/behaviour/GraphBuilder.h"
#include "platform/behaviour/GraphOwner.h"
#include "platform/scene/Engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzWorld world;
    SceneObject* agent = world.GetEngine().CreateSceneObject("Agent");
    auto* blackboard = agent->AddComponent<Blackboard>();
    auto* owner = agent->AddComponent<GraphOwner>();
    owner->SetEnabled(false);
    std::string error;
    std::unique_ptr<Graph> graph =
        GraphBuilder::FromText(text, "fuzz.xml", {owner, blackboard, agent}, error);
    if (!graph) {
        if (error.rfind("fuzz.xml:", 0) != 0) std::abort();
        return 0;
    }
    for (int i = 0; i < 30; ++i) {
        world.RunFrames(1);
        graph->Tick();
    }
    graph->Stop();
    return 0;
}
