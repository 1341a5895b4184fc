#pragma once
// Fails and halts its child once `seconds` of graph time have passed since it was entered. The child
// is ticked first, so an end on the tick of the expiry counts.
#include "platform/behaviour/Node.h"

class TimeoutNode final : public DecoratorNode {
public:
    TimeoutNode(GraphContext& graph, std::string label, std::unique_ptr<Node> child, float seconds)
        : DecoratorNode(graph, std::move(label), std::move(child)), _seconds(seconds) {}

protected:
    void OnEnter() override { _deadline = _graph.time + _seconds; }
    NodeStatus OnTick() override {
        const NodeStatus s = Child().Tick();
        if (s != NodeStatus::RUNNING) return s;
        if (_graph.time + 1e-9 < _deadline) return s;
        Child().Halt();
        return NodeStatus::FAILURE;
    }

private:
    float _seconds;
    double _deadline = 0;
};
