#pragma once
// Runs its child again each time it ends: `times` runs (0: forever) whatever they answer, then
// succeeds; or, with an `until` result, until a run ends with that result, then succeeds. At most
// one run of the child completes per tick, so a child that ends at once runs once per frame.
#include <optional>

#include "platform/behaviour/Node.h"

class RepeatNode final : public DecoratorNode {
public:
    RepeatNode(GraphContext& graph, std::string label, std::unique_ptr<Node> child, int times,
               std::optional<NodeStatus> until)
        : DecoratorNode(graph, std::move(label), std::move(child)), _times(times), _until(until) {}

protected:
    void OnEnter() override { _runs = 0; }
    NodeStatus OnTick() override {
        const NodeStatus s = Child().Tick();
        if (s == NodeStatus::RUNNING) return s;
        if (_until) return s == *_until ? NodeStatus::SUCCESS : NodeStatus::RUNNING;
        ++_runs;
        return _times > 0 && _runs >= _times ? NodeStatus::SUCCESS : NodeStatus::RUNNING;
    }

private:
    int _times;
    std::optional<NodeStatus> _until;
    int _runs = 0;
};
