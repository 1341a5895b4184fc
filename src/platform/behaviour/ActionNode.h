#pragma once
// A leaf of a behaviour tree that runs an action task to its end; the node owns its task.
#include <memory>

#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Node.h"

class ActionNode final : public Node {
public:
    ActionNode(GraphContext& graph, std::string label, std::unique_ptr<ActionTask> task)
        : Node(graph, std::move(label)), _task(std::move(task)) {}

protected:
    void OnEnter() override { _started = false; }
    NodeStatus OnTick() override;
    void OnExit(NodeStatus status) override {
        if (status == NodeStatus::HALTED) _task->OnStop();
    }

private:
    std::unique_ptr<ActionTask> _task;
    bool _started = false;
};
