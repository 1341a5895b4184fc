#pragma once
// Sequence, selector and random selector: children ticked one after another. A sequence fails at
// the first failing child and succeeds when all succeed; a selector succeeds at the first succeeding
// child and fails when all fail. Both resume at their running child; a reactive one starts from its
// first child on every tick and halts a later running child when an earlier one ends it or runs. A
// random selector draws its order once on enter, by the children's weights, from the seeded source.
#include <vector>

#include "platform/behaviour/Node.h"

class SequentialNode final : public CompositeNode {
public:
    enum class Mode { SEQUENCE, SELECTOR };
    // Empty `weights` keep the file's order; otherwise one weight (above 0) per child.
    SequentialNode(GraphContext& graph, std::string label, Mode mode, bool reactive,
                   std::vector<float> weights);
    // Sizes the order once all children are added.
    void Finish();

protected:
    void OnEnter() override;
    NodeStatus OnTick() override;
    void OnExit(NodeStatus) override { _running = -1; }

private:
    void Shuffle();
    void HaltRunning();
    Mode _mode;
    bool _reactive;
    std::vector<float> _weights;
    std::vector<float> _left;
    std::vector<int> _order;
    int _current = 0;
    int _running = -1;
};
