/*
 * Drives one active state at a time: Tick picks at most one move, and Take carries it out in full
 * within that tick through Leave, the transition's nodes and Enter. _active is -1 while the graph
 * is not running. _entries grows with each Enter, which ties a queued request to the stay in a
 * state that made it. Stop and Halt both finish in Ended.
 */
#include "platform/behaviour/StateGraph.h"

#include <utility>

void StateGraph::SetEnabled(std::vector<Transition>& list, bool enabled) {
    for (Transition& t : list)
        if (t.condition) {
            if (enabled)
                t.condition->OnEnable();
            else
                t.condition->OnDisable();
        }
}

void StateGraph::RunOnce(SequentialNode* nodes) {
    if (!nodes) return;
    nodes->Tick();
    nodes->Halt();
}

std::string_view StateGraph::CurrentState() const {
    return _active < 0 ? std::string_view() : std::string_view(states[std::size_t(_active)].name);
}

int StateGraph::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

void StateGraph::RequestState(int state) {
    // A request made while its state is being left carries the old count. If it was queued at
    // entry 4, the next TakeRequest sees 5 and drops it, even when the same state was entered
    // again.
    if (_active >= 0) _requests.push_back({state, _entries});
}

int StateGraph::TakeRequest() {
    int target = -1;
    for (const Request& r : _requests)
        if (r.entry == _entries) {
            target = r.target;
            break;
        }
    _requests.clear();
    return target;
}

void StateGraph::Enter(int state) {
    // Traced before _active changes, because CurrentState must still give the old state's name.
    Context().TraceState(CurrentState(), states[std::size_t(state)].name);
    _active = state;
    ++_entries;
    _justEntered = true;
    State& s = states[std::size_t(state)];
    SetEnabled(s.transitions, true);
    if (s.enter) s.enter->Tick();
}

void StateGraph::HaltNodes(State& s) {
    if (s.enter) s.enter->Halt();
    if (s.update) s.update->Halt();
}

void StateGraph::Leave(State& s) {
    HaltNodes(s);
    RunOnce(s.exit.get());
    SetEnabled(s.transitions, false);
}

bool StateGraph::Holds(Transition& t, const State& from) {
    if (t.condition) return t.condition->OnCheck();
    // A state without enter nodes passes at once, so it can be left on the tick after its entry.
    return !from.enter || !from.enter->IsActive();
}

void StateGraph::Take(State& from, int target, SequentialNode* actions) {
    Leave(from);
    RunOnce(actions);
    Enter(target);
}

StateGraph::Transition* StateGraph::FirstHolding(State& current) {
    for (Transition& t : anyState)
        if (Holds(t, current)) return &t;
    for (Transition& t : current.transitions)
        if (Holds(t, current)) return &t;
    return nullptr;
}

NodeStatus StateGraph::Tick() {
    _justEntered = false;
    if (_active < 0) {
        SetEnabled(anyState, true);
        Enter(start);
    } else {
        State& current = states[std::size_t(_active)];
        // State 0 is a valid target, hence the test against 0 and not for truth. A request wins
        // before the conditions are checked at all.
        if (const int requested = TakeRequest(); requested >= 0)
            Take(current, requested, nullptr);
        else if (Transition* t = FirstHolding(current))
            Take(current, t->target, t->actions.get());
    }
    State& s = states[std::size_t(_active)];
    // Enter has already ticked these nodes on the tick of entry; a second tick would advance them
    // twice in one frame.
    if (s.enter && s.enter->IsActive() && !_justEntered) s.enter->Tick();
    if (s.update) s.update->Tick();
    return NodeStatus::RUNNING;
}

void StateGraph::Stop() {
    if (_active < 0) return;
    // Inactive before its exit nodes run, so that nothing they do can stop or steer the graph again.
    State& s = states[std::size_t(std::exchange(_active, -1))];
    Leave(s);
    Ended(s);
}

void StateGraph::Halt() {
    if (_active < 0) return;
    // Cleared first, as in Stop, so a nested Stop or Halt returns early and new requests are
    // ignored.
    State& s = states[std::size_t(std::exchange(_active, -1))];
    HaltNodes(s);
    SetEnabled(s.transitions, false);
    Ended(s);
}

void StateGraph::Ended(const State& last) {
    SetEnabled(anyState, false);
    _requests.clear();
    Context().TraceState(last.name, "(stopped)");
}
