/*
 * Handles two independent options: one routes graph trace lines to standard output for the length
 * of the run, the other adds an object that runs the named graph once the scene is loaded.
 */
#include "GraphOptions.h"

#include <cstdio>

#include "platform/behaviour/Blackboard.h"
#include "platform/behaviour/GraphOwner.h"
#include "platform/behaviour/GraphTrace.h"
#include "platform/scene/Engine.h"

// Returns true for an option it recognises even when its value is missing; the failure is told
// through error alone.
bool GraphOptions::ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) {
    if (args[i] == "--trace-graphs") return _trace = true;
    if (args[i] != "--graph") return false;
    if (i + 1 >= args.size()) {
        error = "--graph needs a graph path";
        return true;
    }
    _graph = args[++i];
    return true;
}

void GraphOptions::BeforeSceneLoad(HeadlessRuntime&) {
    if (_trace)
        GraphTrace::SetListener(
            [](std::string_view line) { std::printf("%.*s\n", int(line.size()), line.data()); });
}

void GraphOptions::OnSceneLoaded(HeadlessRuntime&) {
    if (_graph.empty()) return;
    SceneObject* object = CreateSceneObject("Graph");
    object->AddComponent<Blackboard>();
    object->AddComponent<GraphOwner>()->graph = _graph;
}

bool GraphOptions::AfterRun() {
    GraphTrace::SetListener(nullptr);
    return true;
}
