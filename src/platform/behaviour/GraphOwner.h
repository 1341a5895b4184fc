#pragma once
// Runs one graph file on its scene object (the agent) with a blackboard. Enabling the owner starts
// the graph from its root or start state on the next tick; disabling or destroying it stops the
// graph at once, running tasks getting their stop, event conditions dropping their subscriptions
// and a state graph running its active state's exit nodes (not when the blackboard is gone). The
// graph ticks once per frame after every OnUpdate and the frame's tasks, with the frame's scaled
// delta, or the unscaled one when the graph asks for unscaled time. A tree that ends stays ended, or
// starts again on the next tick with `restart`. A graph that cannot be loaded logs one error
// "file:line: what is wrong" and leaves its owner idle.
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/behaviour/Graph.h"
#include "platform/scene/Component.h"

class Blackboard;
template <class T>
class TypeBuilder;

class GraphOwner : public Component {
public:
    GraphOwner();
    ~GraphOwner() override;

    // Resource path of the graph ("graphs/sun.xml").
    std::string graph;
    // The blackboard the graph binds to; when unset, the Blackboard of this object (added if missing).
    Ref<Blackboard> blackboard;
    // Whether a tree that ends starts again on the next tick.
    bool restart = false;

    bool IsRunning() const { return _running; }
    // The loaded graph (null until the first start, or when it failed to load).
    Graph* GetGraph() const { return _graph.get(); }
    // The active state of a state graph, else empty.
    std::string_view CurrentState() const { return _graph ? _graph->CurrentState() : std::string_view(); }
    // How the last run of a tree ended (RUNNING while it runs or before it first ends).
    NodeStatus LastResult() const { return _lastResult; }
    bool LoadFailed() const { return _loadFailed; }

    // Called once per frame by the behaviour system.
    void Tick();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<GraphOwner>& t);

private:
    bool Load();
    void Halt();
    std::unique_ptr<Graph> _graph;
    bool _startPending = false;
    bool _ticking = false;
    bool _haltAfterTick = false;
    bool _running = false;
    bool _loadFailed = false;
    NodeStatus _lastResult = NodeStatus::RUNNING;
};
