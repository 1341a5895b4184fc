#pragma once
// What one running graph shares with its nodes and tasks: the agent (the owner's scene object), the
// blackboard, the graph's clock (scaled or unscaled, advanced once per tick), tracing, and the graph
// itself for the tasks that steer it.
#include <string>
#include <string_view>

#include "platform/behaviour/NodeStatus.h"

class Blackboard;
class Graph;
class GraphOwner;
class SceneObject;

struct GraphContext {
    Graph* graph = nullptr;
    GraphOwner* owner = nullptr;
    Blackboard* blackboard = nullptr;
    SceneObject* agent = nullptr;
    std::string file;
    bool unscaled = false;
    float deltaTime = 0;
    double time = 0;
    long long ticks = 0;

    void TraceNode(std::string_view node, NodeStatus status) const;
    void TraceState(std::string_view from, std::string_view to) const;
};
