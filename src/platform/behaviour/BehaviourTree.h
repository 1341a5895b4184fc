#pragma once
// A behaviour tree: one root node, entered on the first tick, ended when the root ends.
#include <memory>

#include "platform/behaviour/Graph.h"
#include "platform/behaviour/Node.h"

class BehaviourTree final : public Graph {
public:
    void SetRoot(std::unique_ptr<Node> root) { _root = std::move(root); }
    NodeStatus Tick() override { return _root->Tick(); }
    void Halt() override { _root->Halt(); }

private:
    std::unique_ptr<Node> _root;
};
