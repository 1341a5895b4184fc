/*
 * Ticks the children in the order held in _order, with one loop for both modes that differs only
 * in which result ends it early. Finish fills that order once the children exist, and OnEnter
 * redraws it when there are weights. _current and _running are positions in _order, not child
 * indices, so they mean nothing after a new shuffle.
 */
#include "platform/behaviour/SequentialNode.h"

#include "platform/base/Random.h"

SequentialNode::SequentialNode(GraphContext& graph, std::string label, Mode mode, bool reactive,
                               std::vector<float> weights)
    : CompositeNode(graph, std::move(label)), _mode(mode), _reactive(reactive), _weights(std::move(weights)) {
}

void SequentialNode::Finish() {
    _order.resize(ChildCount());
    _left.resize(_weights.size());
    for (std::size_t i = 0; i < _order.size(); ++i)
        _order[i] = int(i);
}

void SequentialNode::OnEnter() {
    _current = 0;
    _running = -1;
    if (!_weights.empty()) Shuffle();
}

// Weighted draw without replacement: each pick takes a child with a chance in proportion to its
// weight among those left.
void SequentialNode::Shuffle() {
    const int n = int(_order.size());
    for (int i = 0; i < n; ++i)
        _left[i] = _weights[i];
    for (int k = 0; k < n; ++k) {
        float total = 0;
        for (int i = 0; i < n; ++i)
            total += _left[i];
        float r = Random::Range(0.f, total);
        int pick = -1;
        for (int i = 0; i < n; ++i) {
            // Skips children already drawn. With weights 1 and 3 and r = 2.5, the first is passed,
            // r becomes 1.5 and the second is picked. If rounding leaves r past the last weight,
            // pick still holds the last child left.
            if (_left[i] <= 0) continue;
            pick = i;
            if (r < _left[i]) break;
            r -= _left[i];
        }
        _order[k] = pick;
        _left[pick] = 0;
    }
}

void SequentialNode::HaltRunning() {
    if (_running >= 0) Child(std::size_t(_order[_running])).Halt();
    _running = -1;
}

NodeStatus SequentialNode::OnTick() {
    const NodeStatus decisive = _mode == Mode::SEQUENCE ? NodeStatus::FAILURE : NodeStatus::SUCCESS;
    const NodeStatus otherwise = _mode == Mode::SEQUENCE ? NodeStatus::SUCCESS : NodeStatus::FAILURE;
    const int n = int(_order.size());
    for (int i = _reactive ? 0 : _current; i < n; ++i) {
        const NodeStatus s = Child(std::size_t(_order[i])).Tick();
        if (s == NodeStatus::RUNNING) {
            if (_running != i) HaltRunning();
            _running = _current = i;
            return s;
        }
        // This child ended by itself, so HaltRunning below must not halt it.
        if (_running == i) _running = -1;
        if (s == decisive) {
            HaltRunning();
            return s;
        }
    }
    return otherwise;
}
