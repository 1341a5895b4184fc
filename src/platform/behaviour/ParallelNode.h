#pragma once
// Ticks all its children every tick. With the failure policy it fails at the first failing child and
// succeeds when all have succeeded; with the success policy it succeeds at the first succeeding child
// and fails when all have failed. Finished children are not ticked again; when the policy decides,
// the children still running are halted, last first.
#include <vector>

#include "platform/behaviour/Node.h"

class ParallelNode final : public CompositeNode {
public:
    enum class Policy { SUCCESS, FAILURE };
    ParallelNode(GraphContext& graph, std::string label, Policy policy)
        : CompositeNode(graph, std::move(label)), _policy(policy) {}
    void Finish() { _done.resize(ChildCount()); }

protected:
    void OnEnter() override;
    NodeStatus OnTick() override;

private:
    Policy _policy;
    std::vector<char> _done;
};
