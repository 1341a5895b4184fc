#pragma once
// A state graph: one active state at a time, from the start state on. A state runs its enter nodes
// (in order, over as many frames as they take) when entered, its update nodes every frame (again from
// the first once they have all ended) and its exit nodes once when left (whatever still runs after
// that tick is halted). Each tick: a transition requested by the active state's own nodes (GoToState)
// on an earlier tick, else the transitions of the any-state, then the active state's, in file order;
// the first whose condition holds wins (a transition without a condition is taken once the enter
// nodes have ended); at most one transition per tick: the old state's exit, then the transition's
// own nodes, then the new state's enter; then the active state's update. A requested transition is
// queued with the state that asked, and dropped if that state is no longer active by then. A state's
// transition conditions are enabled while the state is active, the any-state's while the graph runs.
// Stop halts what runs, then runs the active state's exit nodes; Halt only halts.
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
    void Halt() override;
    std::string_view CurrentState() const override;

    // The index of the state named `name`, or -1.
    int FindState(std::string_view name) const;
    // Asks for a move to `state` on the next tick; ignored while the graph is not running.
    void RequestState(int state);

private:
    struct Request {
        int target;
        long long entry; // the entry of the state that asked
    };
    void Enter(int state);
    // Halts the state's nodes, runs its exit nodes and disables its conditions.
    void Leave(State& s);
    void Take(State& from, int target, SequentialNode* actions);
    bool Holds(Transition& t, const State& from);
    Transition* FirstHolding(State& current);
    static void HaltNodes(State& s);
    // After the graph stopped in `last`.
    void Ended(const State& last);
    // The target of the first request made by the active state since it was entered, or -1; empties
    // the queue either way.
    int TakeRequest();
    static void RunOnce(SequentialNode* nodes);
    static void SetEnabled(std::vector<Transition>& list, bool enabled);
    int _active = -1;
    long long _entries = 0; // states entered so far: tells one stay in a state from the next
    bool _justEntered = false;
    std::vector<Request> _requests;
};
