/*
 * Drives the states from Tick, where `_active` is the index of the current state and -1 means not
 * started or stopped. A transition passes through Take, which leaves the old state, runs the
 * transition's nodes and enters the target, even when the target is the same state. Conditions are
 * enabled and disabled in pairs along that path.
 */
#include "platform/behaviour/StateGraph.h"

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

void StateGraph::Enter(int state) {
    // Traced before `_active` changes, so CurrentState still names the old state.
    Context().TraceState(CurrentState(), states[std::size_t(state)].name);
    _active = state;
    _justEntered = true;
    State& s = states[std::size_t(state)];
    SetEnabled(s.transitions, true);
    if (s.enter) s.enter->Tick();
}

void StateGraph::Leave() {
    State& s = states[std::size_t(_active)];
    // Enter and update nodes are halted first, so they no longer run beside the exit nodes.
    if (s.enter) s.enter->Halt();
    if (s.update) s.update->Halt();
    RunOnce(s.exit.get());
    SetEnabled(s.transitions, false);
}

bool StateGraph::Holds(Transition& t, const State& from) {
    if (t.condition) return t.condition->OnCheck();
    // Without enter nodes this holds at once: a state entered on tick 1 is left on tick 2.
    return !from.enter || !from.enter->IsActive();
}

void StateGraph::Take(Transition& t) {
    Leave();
    RunOnce(t.actions.get());
    Enter(t.target);
}

NodeStatus StateGraph::Tick() {
    _justEntered = false;
    if (_active < 0) {
        SetEnabled(anyState, true);
        Enter(start);
    } else {
        State& current = states[std::size_t(_active)];
        Transition* taken = nullptr;
        for (Transition& t : anyState)
            if (Holds(t, current)) {
                taken = &t;
                break;
            }
        if (!taken)
            for (Transition& t : current.transitions)
                if (Holds(t, current)) {
                    taken = &t;
                    break;
                }
        if (taken) Take(*taken);
    }
    State& s = states[std::size_t(_active)];
    // Enter has already ticked these nodes if the state was entered in this call, so they are not
    // ticked twice in a frame.
    if (s.enter && s.enter->IsActive() && !_justEntered) s.enter->Tick();
    if (s.update) s.update->Tick();
    return NodeStatus::RUNNING;
}

void StateGraph::Stop() {
    if (_active < 0) return;
    State& s = states[std::size_t(_active)];
    if (s.enter) s.enter->Halt();
    if (s.update) s.update->Halt();
    SetEnabled(s.transitions, false);
    SetEnabled(anyState, false);
    Context().TraceState(s.name, "(stopped)");
    // The next Tick begins again at `start`.
    _active = -1;
}
