#pragma once
// Action: copies `value` (a constant of the variable's type, or another variable of that type) into
// the variable bound to `variable`.
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

template <class T>
class TypeBuilder;

class SetVariable final : public ActionTask {
public:
    DynamicParam variable;
    DynamicParam value;

    bool OnBind(ParameterBinder& binder) override;
    NodeStatus OnExecute() override;
    static void Reflect(TypeBuilder<SetVariable>& t);
};
