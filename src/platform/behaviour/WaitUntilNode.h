#pragma once
// Runs until its condition holds, then succeeds. The condition is enabled for as long as the node is
// active, so an event condition sees every raise meanwhile.
#include <memory>

#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Node.h"

class WaitUntilNode final : public Node {
public:
    WaitUntilNode(GraphContext& graph, std::string label, std::unique_ptr<ConditionTask> condition)
        : Node(graph, std::move(label)), _condition(std::move(condition)) {}

protected:
    void OnEnter() override { _condition->OnEnable(); }
    NodeStatus OnTick() override { return _condition->OnCheck() ? NodeStatus::SUCCESS : NodeStatus::RUNNING; }
    void OnExit(NodeStatus) override { _condition->OnDisable(); }

private:
    std::unique_ptr<ConditionTask> _condition;
};
