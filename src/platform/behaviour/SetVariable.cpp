/*
 * Copies one bound value into another, with the variable's kind choosing what is copied.
 */
#include "platform/behaviour/SetVariable.h"

#include "platform/loading/TypeRegistry.h"

void SetVariable::Reflect(TypeBuilder<SetVariable>& t) {
    t.Field("variable", &SetVariable::variable).Field("value", &SetVariable::value);
}

bool SetVariable::OnBind(ParameterBinder& binder) {
    // The variable must bind first, since its type is needed to bind the value.
    return binder.BindVariable(variable, "variable of SetVariable", false, Line()) &&
           binder.Bind(value, variable.Type());
}

NodeStatus SetVariable::OnExecute() {
    variable.MutableValue().Assign(value.Value(), variable.Type().kind);
    return NodeStatus::SUCCESS;
}
