/*
 * Keeps enter and exit paired through _active, for nodes that finish and nodes that are halted.
 */
#include "platform/behaviour/Node.h"

NodeStatus Node::Tick() {
    if (!_active) {
        _active = true;
        OnEnter();
    }
    const NodeStatus status = OnTick();
    // _active is tested again because a Halt during OnTick has already run OnExit.
    if (status != NodeStatus::RUNNING && _active) {
        _active = false;
        OnExit(status);
        _graph.TraceNode(_label, status);
    }
    return status;
}

void Node::Halt() {
    if (!_active) return;
    OnHaltChildren();
    _active = false;
    OnExit(NodeStatus::HALTED);
    _graph.TraceNode(_label, NodeStatus::HALTED);
}

void CompositeNode::OnHaltChildren() {
    for (std::size_t i = _children.size(); i-- > 0;)
        _children[i]->Halt();
}
