#pragma once
// A graph built for one owner: a behaviour tree or a state graph. Ticked once per frame by its owner;
// Stop ends it (a state graph runs its active state's exit nodes), Halt only halts whatever runs, for
// a graph whose blackboard is gone. After either, the next Tick starts it again from its root or start
// state.
#include <string_view>

#include "platform/behaviour/GraphContext.h"
#include "platform/behaviour/NodeStatus.h"

class Graph {
public:
    virtual ~Graph() = default;
    Graph() { _context.graph = this; }
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    GraphContext& Context() { return _context; }
    // RUNNING while it runs; a tree's result on the tick it ends. A state graph runs until stopped.
    virtual NodeStatus Tick() = 0;
    virtual void Stop() { Halt(); }
    virtual void Halt() = 0;
    // The active state of a state graph; empty for a tree or a stopped graph.
    virtual std::string_view CurrentState() const { return {}; }

private:
    GraphContext _context;
};
