/*
 * Resolves a state name to its index at load and passes that index to the state graph on
 * execution. OnBind needs the graph's states to be filled in already.
 */
#include "platform/behaviour/GoToState.h"

#include "platform/behaviour/Parameter.h"
#include "platform/behaviour/StateGraph.h"
#include "platform/loading/TypeRegistry.h"

void GoToState::Reflect(TypeBuilder<GoToState>& t) {
    t.Field("state", &GoToState::state);
}

bool GoToState::OnBind(ParameterBinder& binder) {
    // The cast gives null for a behaviour tree, which is how use outside a state graph is noticed.
    _graph = dynamic_cast<StateGraph*>(Graph().graph);
    if (!_graph) return binder.Fail(Line(), "GoToState works only in a state graph");
    _target = _graph->FindState(state);
    if (_target < 0) return binder.Fail(Line(), "GoToState to state '" + state + "', which does not exist");
    return true;
}

NodeStatus GoToState::OnExecute() {
    _graph->RequestState(_target);
    return NodeStatus::SUCCESS;
}
