#pragma once
// Base of the tasks that graphs run. Task types register in the type table by class name with their
// parameters as fields (BehaviourTypes::Task). The agent is the scene object of the graph's owner.
//
// Action tasks: OnExecute when their node starts (answering RUNNING, SUCCESS or FAILURE), OnUpdate on
// each later tick while RUNNING, OnStop when their graph or a parent stops them while they run.
// Condition tasks: OnEnable when their node or state becomes active, OnCheck for the answer,
// OnDisable when it stops being active.
#include "platform/behaviour/GraphContext.h"
#include "platform/behaviour/NodeStatus.h"
#include "platform/scene/SceneObject.h"

class Blackboard;
class ParameterBinder;
class Transform;

class GraphTask {
public:
    virtual ~GraphTask() = default;

    SceneObject& Agent() const { return *_context->agent; }
    Transform& AgentTransform() const { return _context->agent->GetTransform(); }
    template <class C>
    C* AgentComponent() const {
        return _context->agent->GetComponent<C>();
    }
    Blackboard* GetBlackboard() const { return _context->blackboard; }
    const GraphContext& Graph() const { return *_context; }
    // The graph's frame delta and clock: scaled or unscaled as the graph asks.
    float DeltaTime() const { return _context->deltaTime; }
    double GraphTime() const { return _context->time; }

    // After the task's Param fields are bound: bind DynamicParams and check what depends on the
    // parameters; false after reporting the error through the binder.
    virtual bool OnBind(ParameterBinder&) { return true; }

    // Set by the loader, before the task's parameters are bound.
    void SetContext(GraphContext& context, int line) {
        _context = &context;
        _line = line;
    }
    // The line of the task in its graph file.
    int Line() const { return _line; }

private:
    GraphContext* _context = nullptr;
    int _line = 0;
};

class ActionTask : public GraphTask {
public:
    virtual NodeStatus OnExecute() = 0;
    virtual NodeStatus OnUpdate() { return NodeStatus::RUNNING; }
    virtual void OnStop() {}
};

class ConditionTask : public GraphTask {
public:
    virtual void OnEnable() {}
    virtual bool OnCheck() = 0;
    virtual void OnDisable() {}
};
