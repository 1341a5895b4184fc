#pragma once
// After its child exits (ended or halted), fails at once without ticking the child until `seconds`
// of graph time have passed.
#include "platform/behaviour/Node.h"

class CooldownNode final : public DecoratorNode {
public:
    CooldownNode(GraphContext& graph, std::string label, std::unique_ptr<Node> child, float seconds)
        : DecoratorNode(graph, std::move(label), std::move(child)), _seconds(seconds) {}

protected:
    NodeStatus OnTick() override {
        if (!Child().IsActive() && _graph.time < _readyAt) return NodeStatus::FAILURE;
        const NodeStatus s = Child().Tick();
        if (s != NodeStatus::RUNNING) _readyAt = _graph.time + _seconds;
        return s;
    }
    void OnHaltChildren() override {
        if (!Child().IsActive()) return;
        Child().Halt();
        _readyAt = _graph.time + _seconds;
    }

private:
    float _seconds;
    double _readyAt = -1e300;
};
