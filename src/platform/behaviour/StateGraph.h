#pragma once
// A state graph: one active state at a time, from the start state on. A state runs its enter nodes
// (in order, over as many frames as they take) when entered, its update nodes every frame (again from
// the first once they have all ended) and its exit nodes once when left (whatever still runs after
// that tick is halted). Each tick: transitions of the any-state first, then the active state's, in
// file order; the first whose condition holds wins (a transition without a condition is taken once
// the enter nodes have ended); at most one transition per tick: the old state's exit, then the
// transition's own nodes, then the new state's enter; then the active state's update. A state's
// transition conditions are enabled while the state is active, the any-state's while the graph runs.
// Stopping halts what runs; exit nodes do not run then.
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour/Graph.h"
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/SequentialNode.h"

class StateGraph final : public Graph {
public:
    struct Transition {
        int target = -1;
        std::string targetName;
        int line = 0;
        std::unique_ptr<ConditionTask> condition;
        std::unique_ptr<SequentialNode> actions;
    };
    struct State {
        std::string name;
        int line = 0;
        std::unique_ptr<SequentialNode> enter, update, exit;
        std::vector<Transition> transitions;
    };

    std::vector<State> states;
    std::vector<Transition> anyState;
    int start = 0;

    NodeStatus Tick() override;
    void Stop() override;
    std::string_view CurrentState() const override;

private:
    void Enter(int state);
    void Leave();
    void Take(Transition& t);
    bool Holds(Transition& t, const State& from);
    static void RunOnce(SequentialNode* nodes);
    static void SetEnabled(std::vector<Transition>& list, bool enabled);
    int _active = -1;
    bool _justEntered = false;
};
