#pragma once
// Action of a state graph: asks for a transition to `state`. The request is queued and taken on the
// graph's next tick, unless the state whose nodes asked is no longer active by then. Succeeds at once.
// Naming a state that does not exist, or using it outside a state graph, is a load error.
#include <string>

#include "platform/behaviour/GraphTask.h"

class StateGraph;
template <class T>
class TypeBuilder;

class GoToState final : public ActionTask {
public:
    std::string state;

    bool OnBind(ParameterBinder& binder) override;
    NodeStatus OnExecute() override;
    static void Reflect(TypeBuilder<GoToState>& t);

private:
    StateGraph* _graph = nullptr;
    int _target = -1;
};
