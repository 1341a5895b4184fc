#pragma once
// A node of a behaviour tree. Lifecycle: entered on the first tick after it was idle, ticked
// (RUNNING, SUCCESS or FAILURE), and exited once with its result, or with HALTED when a parent or the
// graph stops it while it runs: exactly one exit for every enter. Halting goes to the deepest running
// node first, is safe to repeat and leaves the node idle.
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour/GraphContext.h"
#include "platform/behaviour/NodeStatus.h"

class Node {
public:
    Node(GraphContext& graph, std::string label) : _graph(graph), _label(std::move(label)) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeStatus Tick();
    void Halt();
    bool IsActive() const { return _active; }
    const std::string& Label() const { return _label; }

protected:
    virtual void OnEnter() {}
    virtual NodeStatus OnTick() = 0;
    // Halts the running children, deepest first (the children's own Halt does their subtrees first).
    virtual void OnHaltChildren() {}
    virtual void OnExit(NodeStatus) {}
    GraphContext& _graph;

private:
    std::string _label;
    bool _active = false;
};

// A node with children, ticked and halted in their order.
class CompositeNode : public Node {
public:
    using Node::Node;
    void Add(std::unique_ptr<Node> child) { _children.push_back(std::move(child)); }
    std::size_t ChildCount() const { return _children.size(); }

protected:
    Node& Child(std::size_t i) { return *_children[i]; }
    void OnHaltChildren() override;

private:
    std::vector<std::unique_ptr<Node>> _children;
};

// A node with exactly one child.
class DecoratorNode : public Node {
public:
    DecoratorNode(GraphContext& graph, std::string label, std::unique_ptr<Node> child)
        : Node(graph, std::move(label)), _child(std::move(child)) {}

protected:
    Node& Child() { return *_child; }
    void OnHaltChildren() override { _child->Halt(); }

private:
    std::unique_ptr<Node> _child;
};
