#pragma once
// A leaf of a behaviour tree that checks a condition task once: SUCCESS when true. The task is
// enabled while the node is active; the node owns it.
#include <memory>

#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Node.h"

class ConditionNode final : public Node {
public:
    ConditionNode(GraphContext& graph, std::string label, std::unique_ptr<ConditionTask> task)
        : Node(graph, std::move(label)), _task(std::move(task)) {}

protected:
    void OnEnter() override { _task->OnEnable(); }
    NodeStatus OnTick() override { return _task->OnCheck() ? NodeStatus::SUCCESS : NodeStatus::FAILURE; }
    void OnExit(NodeStatus) override { _task->OnDisable(); }

private:
    std::unique_ptr<ConditionTask> _task;
};
