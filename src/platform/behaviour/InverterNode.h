#pragma once
// Turns its child's success into failure and failure into success.
#include "platform/behaviour/Node.h"

class InverterNode final : public DecoratorNode {
public:
    using DecoratorNode::DecoratorNode;

protected:
    NodeStatus OnTick() override {
        const NodeStatus s = Child().Tick();
        if (s == NodeStatus::SUCCESS) return NodeStatus::FAILURE;
        if (s == NodeStatus::FAILURE) return NodeStatus::SUCCESS;
        return s;
    }
};
