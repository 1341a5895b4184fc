/*
 * Runs one graph through flags that enabling, disabling and ticking share. Enabling only marks a
 * start as pending; the next Tick loads the graph if needed, advances its clock and ticks it.
 * Disabling and destroying both go through Halt, which puts itself off while a tick is in
 * progress. A halt keeps the loaded graph, so a later enable runs the same instance.
 */
#include "platform/behaviour/GraphOwner.h"

#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/behaviour/BehaviourSystem.h"
#include "platform/behaviour/Blackboard.h"
#include "platform/behaviour/GraphBuilder.h"
#include "platform/loading/TypeRegistry.h"

GraphOwner::GraphOwner() = default;

GraphOwner::~GraphOwner() {
    if (BehaviourSystem* s = BehaviourSystem::Current()) s->Remove(this);
}

void GraphOwner::Reflect(TypeBuilder<GraphOwner>& t) {
    t.Field("graph", &GraphOwner::graph)
        .Field("blackboard", &GraphOwner::blackboard)
        .Field("restart", &GraphOwner::restart);
}

bool GraphOwner::Load() {
    if (_graph) return true;
    // A failed load is remembered, so enabling again neither reads the file nor logs the error
    // twice.
    if (_loadFailed) return false;
    if (!blackboard) blackboard.Reset(GetComponent<Blackboard>());
    if (!blackboard) blackboard.Reset(GetSceneObject().AddComponent<Blackboard>());
    std::string error;
    _graph = GraphBuilder::Load(graph, {this, blackboard.Get(), &GetSceneObject()}, error);
    if (!_graph) {
        _loadFailed = true;
        Log::Error("Cannot load graph: " + error);
        return false;
    }
    return true;
}

void GraphOwner::OnEnable() {
    _startPending = true;
    if (BehaviourSystem* s = BehaviourSystem::Current()) s->Add(this);
}

void GraphOwner::OnDisable() {
    Halt();
    _startPending = false;
    if (BehaviourSystem* s = BehaviourSystem::Current()) s->Remove(this);
}

void GraphOwner::OnDestroy() {
    Halt();
}

void GraphOwner::Halt() {
    // A graph that disables its own owner stops once its tick is over, not in the middle of it.
    if (_ticking) {
        // _running stays true until Tick sees this flag and calls Halt again with _ticking
        // cleared.
        _haltAfterTick = true;
        return;
    }
    if (_graph && _running) {
        // A state's exit nodes may read the blackboard: without it the graph only halts.
        if (blackboard)
            _graph->Stop();
        else
            _graph->Halt();
    }
    _running = false;
}

void GraphOwner::Tick() {
    if (!IsActiveAndEnabled()) return;
    if (_startPending) {
        _startPending = false;
        if (!Load()) return;
        _running = true;
        _lastResult = NodeStatus::RUNNING;
    }
    if (!_running) return;
    if (!blackboard) {
        // The graph's bound parameters point into the blackboard: without it the graph cannot go on.
        Log::Error("Graph " + graph + " stops: its blackboard was destroyed");
        Halt();
        _graph.reset();
        // Keeps a later enable from loading the graph again.
        _loadFailed = true;
        return;
    }
    GraphContext& context = _graph->Context();
    context.deltaTime = context.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    context.time += context.deltaTime;
    ++context.ticks;
    _ticking = true;
    const NodeStatus result = _graph->Tick();
    _ticking = false;
    // An owner disabled and enabled again within its own tick still halts here, and its pending
    // start waits for the next Tick. The tick's result is dropped, so _lastResult keeps its value.
    if (_haltAfterTick) {
        _haltAfterTick = false;
        Halt();
        return;
    }
    if (result == NodeStatus::RUNNING) return;
    _lastResult = result;
    _running = restart;
}
