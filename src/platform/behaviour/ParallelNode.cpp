/*
 * Ticks the unfinished children in index order and keeps a done flag for each between ticks, so
 * finishes from different ticks add up.
 */
#include "platform/behaviour/ParallelNode.h"

void ParallelNode::OnEnter() {
    for (char& d : _done)
        d = 0;
}

NodeStatus ParallelNode::OnTick() {
    const NodeStatus decisive = _policy == Policy::FAILURE ? NodeStatus::FAILURE : NodeStatus::SUCCESS;
    std::size_t finished = 0;
    for (std::size_t i = 0; i < _done.size(); ++i) {
        if (_done[i]) {
            ++finished;
            continue;
        }
        const NodeStatus s = Child(i).Tick();
        if (s == NodeStatus::RUNNING) continue;
        _done[i] = 1;
        ++finished;
        if (s == decisive) {
            OnHaltChildren();
            return s;
        }
    }
    if (finished < _done.size()) return NodeStatus::RUNNING;
    // No child gave the decisive status, so a HALTED child counts towards this result; a node
    // without children gets here at once.
    return decisive == NodeStatus::FAILURE ? NodeStatus::SUCCESS : NodeStatus::FAILURE;
}
